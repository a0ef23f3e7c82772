/*
 * Runs the lesson as one coroutine per scripted round, driven by match events. The handlers only
 * start a round's routine or set isPlayerTurn, which the routine polls frame by frame. On each
 * player turn the routine empties the offer, puts in one gear, keeps the arrow on it until it is
 * placed, then brings up the ready button and waits the turn out. The gear, target cell, button,
 * arrow and finger are members shared by both rounds' routines; the turn index and round number
 * are local to each.
 */
#include "game/tutorial/TutorialCombatController.h"

#include "engine/core/World.h"
#include "engine/runtime/Engine.h"
#include "framework/dialog/DialogPanelController.h"
#include "game/arena/ArenaController.h"
#include "game/config/GameConfig.h"
#include "game/gears/GearController.h"
#include "game/gears/UserBoardController.h"
#include "game/input/GearChoiceController.h"
#include "game/input/GearHolder.h"
#include "game/input/PlayerBoardInputController.h"
#include "game/input/ReadyButtonController.h"
#include "game/match/CombatMatchController.h"
#include "game/match/CombatScene.h"
#include "game/tutorial/ArrowDirectionController.h"
#include "game/tutorial/TutorialTemplates.h"

namespace tf {

namespace {

// The offer slot the scripted gear shows in: the middle one.
constexpr size_t kScriptedHolder = 1;

// One round's script, an entry per player turn. Targets are offsets from the ticking gear, which always
// stands at least one cell from each edge.
struct RoundScript {
    // The three lists run in parallel under one index bounded by gearList, so the other two must
    // be at least as long.
    std::vector<std::string> gearList;
    std::vector<Cell> positionList;
    std::vector<std::string> dialogList;
};

const RoundScript kRoundOne{{"spawner_gear_soldier", "multiplier_gear_2", "multiplier_gear_4"},
                            {{1, 0}, {1, -1}, {0, -1}},
                            {"dialog_soldier_cog", "dialog_multiplier_cog", ""}};
// The last turn puts a second equal gear on the first: the player learns to merge.
const RoundScript kRoundTwo{{"spawner_gear_archer", "multiplier_gear_1", "multiplier_gear_1"},
                            {{-1, 0}, {-1, -1}, {-1, -1}},
                            {"dialog_archer_cog", "", "dialog_merge_cog"}};

bool IsCombatActive() {
    CombatScene* scene = CombatScene::Current();
    return scene && scene->IsCombatActive();
}

bool IsOverlayShowing() {
    CombatScene* scene = CombatScene::Current();
    return scene && scene->IsOverlayActive(true);
}

} // namespace

void TutorialCombatController::Awake() {
    // With the limit at 2, a player with 0 or 1 wins gets the lesson; for others no event is
    // connected and the component stays idle.
    if (ArenaController::Instance().TotalWins() < ActiveUntilWins) SetupBasicTutorial();
}

// The arrow is created without a parent, so it has to be destroyed here explicitly.
void TutorialCombatController::OnDestroy() {
    ClearFinger();
    UpdateDirectionalArrow(nullptr, {});
}

void TutorialCombatController::SetupBasicTutorial() {
    auto& match = CombatMatchController::Instance();
    roundStartConnection = match.onRoundStart.Add([this](bool bonus) { OnRoundStart(bonus); });
    turnStartConnection = match.onTurnStart.Add([this] { OnTurnStart(); });
    combatStartConnection = match.onCombatStart.Add([this] { OnCombatStart(); });
    matchEndConnection = match.onMatchEnd.Add([this](User winner) { OnMatchEnd(winner); });
}

void TutorialCombatController::OnTurnStart() {
    isPlayerTurn = CombatMatchController::Instance().TurnActiveUser == User::Player;
}

void TutorialCombatController::OnRoundStart(bool) {
    // A count of 0 picks the first script and 1 the second; later rounds start nothing.
    int rounds = CombatMatchController::Instance().GetTotalRoundCount();
    if (rounds == 0) StartRoutine(SetupRoundOne());
    if (rounds == 1) StartRoutine(SetupRoundTwo());
}

void TutorialCombatController::OnMatchEnd(User) {
    roundStartConnection.Disconnect();
    turnStartConnection.Disconnect();
    combatStartConnection.Disconnect();
    matchEndConnection.Disconnect();
}

engine::Routine TutorialCombatController::SetupRoundOne() {
    co_await ProcessTurn(kRoundOne.gearList, kRoundOne.positionList, kRoundOne.dialogList);
}

engine::Routine TutorialCombatController::SetupRoundTwo() {
    co_await ProcessTurn(kRoundTwo.gearList, kRoundTwo.positionList, kRoundTwo.dialogList);
}

// The gear reference outlives the placement, so the flag decides whether there is still a gear to
// report.
GearController* TutorialCombatController::ScriptedGear() const {
    return waitingForGear ? gear.Get() : nullptr;
}

// A null gear counts as done, or the turn would wait forever for a gear that a merge has removed.
// The cell is checked for validity before the board is read.
bool TutorialCombatController::IsPlacementDone() const {
    if (!gear) return true; // merged away
    return board && BoardData::IsValid(pX, pY) && board->Data.Get(pX, pY) == gear.Get();
}

void TutorialCombatController::ShowReady(bool shown) {
    if (button) button->HoldHidden(!shown);
}

void TutorialCombatController::ClearFinger() {
    if (finger) engine::Destroy(finger.Get());
    finger.Reset();
}

// The lists are taken by value so that the coroutine owns them across its suspensions.
engine::Routine TutorialCombatController::ProcessTurn(std::vector<std::string> gearList,
                                                      std::vector<Cell> positionList,
                                                      std::vector<std::string> dialogList) {
    auto& match = CombatMatchController::Instance();
    const int round = match.GetTotalRoundCount();
    button = engine::Engine::Current().world.FindObjectOfType<ReadyButtonController>();
    // The index is the routine's own: the script of the round before may still be finishing its last
    // turn when this one starts.
    for (size_t index = 0; index < gearList.size(); ++index) {
        // The flag is sampled before the frame wait, so the loop ends a frame after the turn was
        // seen, when the turn's other listeners have had their chance to run.
        bool noted = false;
        do {
            noted = isPlayerTurn;
            co_await engine::NextFrame();
        } while (!noted);
        // The flag tells that a player turn is on, not whose round it belongs to. A leftover
        // script notices the changed count here and leaves the turn to its successor.
        if (match.GetTotalRoundCount() != round) co_return; // the round had fewer turns
        GearChoiceController* choice = GearChoiceController::Instance();
        if (!choice || choice->Holders.size() <= kScriptedHolder) co_return;

        ShowReady(false);
        // Every slot is emptied before the overlay wait, so nothing else can be picked while the
        // overlay is up or afterwards.
        for (auto& holder : choice->Holders)
            if (holder) holder->SetGear("");
        co_await engine::WaitWhile(IsOverlayShowing);

        if (DialogPanelController* dialog = DialogPanelController::Instance())
            dialog->PlayDialog(dialogList[index]);
        GearHolder* holder = choice->Holders[kScriptedHolder].Get();
        if (holder) holder->SetGear(gearList[index]);
        // Read back only after SetGear, so that it refers to the gear just offered.
        gear = holder ? holder->Gear() : nullptr;
        PlayerBoardInputController* input = PlayerBoardInputController::Instance();
        board = input ? input->UserBoardController.Get() : nullptr;
        if (!board) co_return;
        Cell ticker = board->GetTickerPosition();
        // With the ticker at (2, 3), the offset {-1, 0} gives the cell (1, 3).
        pX = ticker.x + positionList[index].x;
        pY = ticker.y + positionList[index].y;

        // Wherever the gear is, the arrow points from it to its cell, until it stands there.
        waitingForGear = true;
        while (true) {
            // The board may go away during a frame wait, so it is checked again on each pass.
            if (!board) co_return;
            // Runs before the placement check: if the gear has merged away, the null passed here
            // already takes the arrow down.
            UpdateDirectionalArrow(gear.Get(), board->GetWorldPosition(pX, pY));
            if (IsPlacementDone()) break;
            co_await engine::NextFrame();
        }
        waitingForGear = false;
        UpdateDirectionalArrow(nullptr, {});
        ShowReady(true);
        if (button && button->Button && (finger = TutorialTemplates::MakeFinger()))
            TutorialTemplates::PutFinger(*finger, button->Button->GetTransform(), engine::Vec2{});

        // The finger stays on the button until the turn passes or combat begins.
        co_await engine::WaitWhile([this] { return isPlayerTurn && !IsCombatActive(); });
        ClearFinger();
        // Holds until a player turn outside combat comes, so one turn can't use up two entries of
        // the script.
        co_await engine::WaitWhile([this] { return !isPlayerTurn || IsCombatActive(); });
    }
}

// A null gear removes the arrow; otherwise the arrow is made on the first call and moved on later
// ones.
void TutorialCombatController::UpdateDirectionalArrow(const GearController* scripted,
                                                      engine::Vec3 worldPosition) {
    if (!scripted) {
        if (arrow) arrow->Cleanup();
        arrow.Reset();
        return;
    }
    if (!arrow) {
        engine::GameObject* object =
            engine::Engine::Current().templates.Instantiate(GameConfig::Get().ArrowIndicatorPrefab);
        // Without an arrow the lesson still goes on, as placement doesn't depend on it.
        if (!object) return;
        arrow = object->AddComponent<ArrowDirectionController>();
    }
    arrow->UpdateArrow(scripted->GetTransform().Position(), worldPosition);
}

} // namespace tf
