/*
 * Plays one side of the match by itself. Match events choose its strategy and pay its cogs, and
 * its turn runs as a routine that buys and drops gears, merges a pair, moves gears about and then
 * ends the turn. The planner makes the choices; the code here carries them out on the board and
 * reports them through Activity. The board can change during waits and tweens, so gears are held
 * as Ref and tested again afterwards, and a merge is completed only in the callback of its tween.
 */
#include "game/opponent/EnemyBoardInputController.h"

#include "engine/core/Random.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Tween.h"
#include "framework/tutorial/CameraHighlightController.h"
#include "game/arena/ArenaController.h"
#include "game/config/GameConfig.h"
#include "game/config/GameData.h"
#include "game/config/GearData.h"
#include "game/gears/GearController.h"
#include "game/gears/TickingGearController.h"
#include "game/gears/UserBoardController.h"
#include "game/match/CombatMatchController.h"
#include "game/match/MatchSounds.h"

#include <algorithm>
#include <climits>

namespace tf {

using engine::Random;
using engine::Ref;
using engine::Vec3;

namespace {

float RandomWaitSeconds() {
    return Random::Shared().Range(0.75f, 1.25f);
}

bool IsTicker(const GearController* gear) {
    return dynamic_cast<const TickingGearController*>(gear) != nullptr;
}

} // namespace

void EnemyBoardInputController::AwakeSingleton() {
    auto& match = CombatMatchController::Instance();
    turnStartConnection = match.onTurnStart.Add([this] { OnTurnStart(); });
    roundStartConnection = match.onRoundStart.Add([this](bool bonus) { OnRoundStart(bonus); });
    matchStartConnection = match.onMatchStart.Add([this] { OnMatchStart(); });
    matchEndConnection = match.onMatchEnd.Add([this](User winner) { OnMatchEnd(winner); });
}

void EnemyBoardInputController::OnMatchStart() {
    const auto& arena = ArenaController::Instance();
    // The strategy is chosen first because the starting cogs below already include its extra.
    planner.ChooseStrategy(ForcedStrategy, arena.ArenaIndex(), arena.ArenaWins());
    if (!UserBoardController) return;
    Ref<EnemyBoardInputController> self(this);
    // The board keeps this function, so it holds a Ref instead of a bare pointer and answers level
    // 0 once the controller is gone.
    UserBoardController->SetUnitLevelSource([self](const std::string& id) {
        EnemyBoardInputController* enemy = self.Get();
        return enemy ? enemy->GetUnitLevel(id) : 0;
    });
    Activity.ChangeCogs(*UserBoardController,
                        GameConfig::Get().CogsStartMatch + planner.Strategy().ExtraCogsAtStart,
                        CogsReason::Start);
}

void EnemyBoardInputController::OnRoundStart(bool bonus) {
    // Catch-up cogs come only with a later round, and only if this side is the one on turn when it
    // starts.
    if (bonus && UserBoardController && CombatMatchController::Instance().TurnActiveUser == Side)
        Activity.ChangeCogs(*UserBoardController, GameConfig::Get().CogsCatchup, CogsReason::Catchup);
}

void EnemyBoardInputController::OnTurnStart() {
    if (CombatMatchController::Instance().TurnActiveUser != Side || !UserBoardController) return;
    // A routine left over from an earlier turn is stopped first, so that two do not act on the
    // board together.
    StopRoutine(turn);
    turn = StartRoutine(ProcessTurn());
}

// Only pays the turn's income, the configured amount plus the strategy's extra: 10 and 2 would add
// 12. Passing the turn on is the job of the match's own EndTurn.
void EnemyBoardInputController::EndTurn() {
    if (UserBoardController)
        Activity.ChangeCogs(*UserBoardController,
                            GameConfig::Get().CogsPerTurn + planner.Strategy().ExtraCogsPerTurn,
                            CogsReason::Turn);
}

void EnemyBoardInputController::OnMatchEnd(User) {
    // Unlike INT_MIN, this value can be negated again, and adding it to a purse of zero or more
    // cannot overflow.
    if (UserBoardController) Activity.ChangeCogs(*UserBoardController, -INT_MAX, CogsReason::MatchEnd);
}

int EnemyBoardInputController::GetUnitLevel(const std::string& id) const {
    const UnitData* unit = GameData::Get().GetUnitData(id);
    // An unknown id counts as level 0 and still gets the strategy's extra. A unit at level 3 with
    // 2 extra levels fights at 5.
    return (unit ? unit->GetLevel() : 0) + planner.Strategy().ExtraUnitLevels;
}

bool EnemyBoardInputController::IsTurnRunning() const {
    return engine::Engine::Current().routines.IsRunning(turn);
}

// Each step is awaited, so it finishes before the next one reads the board. The fixed pauses also
// give the tweens a step has started some time to run, since the steps do not wait for those.
engine::Routine EnemyBoardInputController::ProcessTurn() {
    // Nothing is bought until the scene is free again.
    while (CameraHighlightController::IsSceneBlocked())
        co_await engine::NextFrame();
    co_await SpawnChoices(GenerateAndBuy());
    co_await engine::WaitSeconds(0.5f);
    co_await MergeExisting();
    co_await engine::WaitSeconds(0.5f);
    co_await MoveAround();
    co_await engine::WaitSeconds(1);
    // The match moves on first and the income follows, so it cannot pay for anything in the turn
    // just played.
    CombatMatchController::Instance().EndTurn(Side);
    EndTurn();
}

std::vector<const GearData*> EnemyBoardInputController::GenerateAndBuy() {
    if (!UserBoardController) return {};
    // All purchases are chosen from the cogs on hand and paid for here, before any gear appears.
    // Place and FinishMerge give the price back for a gear that finds no room.
    std::vector<const GearData*> bought = planner.ChooseBuys(UserBoardController->GetCogs());
    for (const GearData* record : bought)
        Activity.ChangeCogs(*UserBoardController, -record->Cost, CogsReason::Buy);
    return bought;
}

// Callers make sure the board exists. The result is a snapshot: gears added later are not in it.
EnemyBoardInputController::GearList EnemyBoardInputController::BoardGears() const {
    GearList gears;
    for (GearController* gear : UserBoardController->GetAllGears())
        gears.emplace_back(gear);
    return gears;
}

// The choices are taken by value, so they live in the routine's own frame through its waits.
engine::Routine EnemyBoardInputController::SpawnChoices(std::vector<const GearData*> choices) {
    for (const GearData* record : choices) {
        co_await engine::WaitSeconds(RandomWaitSeconds());
        if (!UserBoardController) co_return;
        // Listed again for each drop, so the planner also sees the gears that earlier drops put on
        // the board.
        Place(*record, BoardGears());
    }
}

// Turns one paid record into a gear, which then drops onto a merge partner, takes a free cell or
// is refunded. The list was made before this gear existed, so it cannot be offered as its own
// partner.
void EnemyBoardInputController::Place(const GearData& record, const GearList& gears) {
    // The member of the same name hides the type inside this class, hence the namespace.
    tf::UserBoardController& board = *UserBoardController;
    engine::GameObject* object =
        engine::Engine::Current().templates.Instantiate(record.Id, &board.GetTransform());
    GearController* gear = object ? object->GetComponent<GearController>() : nullptr;
    // Covers both a template that gave no object and an object without a gear; the price goes back
    // either way.
    if (!gear) {
        if (object) engine::Destroy(object);
        Activity.ChangeCogs(board, record.Cost, CogsReason::Refund);
        return;
    }
    gear->Setup(board);
    User side = board.GetUser();
    OpponentPlanner::Placement placement = planner.Place(board, *gear, gears);
    if (GearController* mergeable = placement.mergeInto) {
        // The dropped gear never enters the board: it lands on its partner and is absorbed.
        gear->GetTransform().SetPosition(mergeable->GetTransform().Position());
        Activity.onGearBought.Raise(side, GearInfo::Of(*gear), record.Cost,
                                    board.GetGridPosition(*mergeable));
        // The cost travels with the callback, because a merge that fails on landing may still end
        // in a refund.
        FakePlace(*gear,
                  [self = Ref(this), target = Ref(mergeable), dropped = Ref(gear), cost = record.Cost] {
                      if (EnemyBoardInputController* enemy = self.Get())
                          enemy->FinishMerge(target, dropped, cost);
                  });
        return;
    }
    if (!placement.cell) {
        // A full board has no room for it: the purchase is undone rather than two gears share a cell.
        Refund(*gear, record.Cost);
        return;
    }
    Cell cell = *placement.cell;
    // The cell is taken before the drop is shown, so the next purchase already finds it occupied.
    board.Data.Set(cell.x, cell.y, gear);
    gear->GetTransform().SetPosition(board.GetWorldPosition(cell));
    Activity.onGearBought.Raise(side, GearInfo::Of(*gear), record.Cost, cell);
    Activity.onGearPlaced.Raise(side, GearInfo::Of(*gear), cell);
    FakePlace(*gear, nullptr);
}

// Runs when the dropped gear lands. CanMerge is asked again because the partner may have changed
// or gone since the planner chose it.
void EnemyBoardInputController::FinishMerge(const Ref<GearController>& target,
                                            const Ref<GearController>& dropped, int cost) {
    if (!UserBoardController || !dropped) return;
    tf::UserBoardController& board = *UserBoardController;
    if (target && target->CanMerge(*dropped)) {
        Activity.Merge(board, *target, *dropped);
        return;
    }
    // The partner went away during the drop: the gear takes the nearest free cell instead.
    bool inside = false;
    Cell near = board.GetGridPosition(dropped->GetTransform().Position(), inside);
    Cell cell = board.Data.GetClosestEmpty(near.x, near.y);
    // A cell that is still occupied means the search found no free one, so the purchase is undone.
    if (!board.Data.IsEmpty(cell.x, cell.y)) {
        Refund(*dropped, cost);
        return;
    }
    board.Data.Set(cell.x, cell.y, dropped.Get());
    dropped->GetTransform().SetPosition(board.GetWorldPosition(cell));
    Activity.onGearPlaced.Raise(board.GetUser(), GearInfo::Of(*dropped), cell);
}

// For gears that hold no cell yet, as in both callers, so the grid needs no clearing. The board
// must exist.
void EnemyBoardInputController::Refund(GearController& gear, int cost) {
    engine::Destroy(&gear.GetGameObject());
    Activity.ChangeCogs(*UserBoardController, cost, CogsReason::Refund);
}

void EnemyBoardInputController::FakePlace(GearController& gear, std::function<void()> onComplete) {
    // The gear's present position is the landing point, so Place sets it before calling.
    Vec3 p = gear.GetTransform().Position();
    float r = Random::Shared().Range(-1.0f, 1.0f);
    // The drop starts DropHeight higher and at most one CombatXSpawnSize to either side. With r =
    // -0.5 and a size of 4, it starts 2 units lower in x than it lands.
    Vec3 from = p + Vec3{r * GameConfig::Get().CombatXSpawnSize, DropHeight, 0};
    FakeMove(gear, from, p, std::move(onComplete));
}

// Puts the gear at the start and slides x and y as separate tweens of equal length. The sound and
// the callback hang on the x tween alone, and to.z is not used. The grid is not touched: callers
// update it themselves.
void EnemyBoardInputController::FakeMove(GearController& gear, Vec3 from, Vec3 to,
                                         std::function<void()> onComplete) {
    gear.GetTransform().SetPosition(from);
    Ref<engine::GameObject> object(&gear.GetGameObject());
    engine::Tween::MoveX(object, to.x, MoveTime)
        .SetEase(engine::Ease::InOutBack)
        .OnComplete([done = std::move(onComplete)] {
            MatchSounds::Play("CogPlace");
            // MoveToCell and a plain drop pass nullptr, which makes an empty function.
            if (done) done();
        });
    engine::Tween::MoveY(object, to.y, MoveTime);
}

// Merges at most one pair per call.
engine::Routine EnemyBoardInputController::MergeExisting() {
    if (!UserBoardController) co_return;
    auto pair = planner.ChooseMergePair(*UserBoardController);
    if (!pair) co_return;
    Ref<GearController> staying(pair->first), merged(pair->second);
    co_await engine::WaitSeconds(RandomWaitSeconds());
    // The board or either gear may have gone during the wait.
    if (!UserBoardController || !staying || !merged) co_return;
    // Read while the gear is still in the grid, since it is the way back if the merge falls
    // through.
    Cell from = UserBoardController->GetGridPosition(*merged);
    // The cell is freed before the slide, so the gear belongs to no cell until the callback merges
    // it or puts it back.
    UserBoardController->RemoveFromGrid(*merged);
    FakeMove(*merged, merged->GetTransform().Position(), staying->GetTransform().Position(),
             [self = Ref(this), staying, merged, from] {
                 EnemyBoardInputController* enemy = self.Get();
                 if (!enemy || !enemy->UserBoardController || !merged) return;
                 tf::UserBoardController& board = *enemy->UserBoardController;
                 if (staying && staying->CanMerge(*merged)) {
                     enemy->Activity.Merge(board, *staying, *merged);
                     return;
                 }
                 // The partner went away: back to the cell it left.
                 board.Data.Set(from.x, from.y, merged.Get());
                 merged->GetTransform().SetPosition(board.GetWorldPosition(from));
             });
}

// The caller has already taken the gear out of its old cell; this fills the new one at once and
// lets the picture follow. The next look at the board therefore finds the gear at its destination,
// even in mid-slide.
void EnemyBoardInputController::MoveToCell(GearController& gear, Cell from, Cell to) {
    tf::UserBoardController& board = *UserBoardController;
    board.Data.Set(to.x, to.y, &gear);
    FakeMove(gear, gear.GetTransform().Position(), board.GetWorldPosition(to), nullptr);
    Activity.onGearMoved.Raise(board.GetUser(), GearInfo::Of(gear), from, to);
}

// Repeats until a pass moves nothing. One pass moves at most one cut-off gear and one distant
// gear, and asks the planner afresh each time. If the first pass moves a gear and the second none,
// the loop ends after the second.
engine::Routine EnemyBoardInputController::MoveAround() {
    if (!UserBoardController) co_return;
    tf::UserBoardController& board = *UserBoardController;
    GearList gears = BoardGears();
    // The first ticking gear in the list is the centre for all the moves; without one there is
    // nothing to gather around.
    auto first = std::find_if(gears.begin(), gears.end(), [](auto& gear) { return IsTicker(gear.Get()); });
    if (first == gears.end()) co_return;
    Ref<GearController> ticker = *first;
    Cell tPos = board.GetGridPosition(*ticker);
    bool moved = true;
    while (moved && ticker) {
        moved = false;
        if (planner.WantsToReconnect()) {
            std::vector<GearController*> cutOff = OpponentPlanner::CutOffGears(board, gears, tPos);
            if (!cutOff.empty()) {
                Ref<GearController> g(cutOff.front());
                co_await engine::WaitSeconds(RandomWaitSeconds());
                if (!UserBoardController) co_return;
                // A gear lost during the wait does not count as a move, so it does not cause
                // another pass by itself.
                if (g) {
                    Cell from = board.GetGridPosition(*g);
                    // Freeing the old cell before the search leaves GetClosestEmpty at least that
                    // one to find, even on a full board.
                    board.RemoveFromGrid(*g);
                    MoveToCell(*g, from, board.Data.GetClosestEmpty(tPos.x, tPos.y));
                    moved = true;
                }
            }
        }
        if (planner.WantsToJoinTicker()) {
            // Both lists are taken before the wait.
            std::vector<Cell> tickerFreeSlots = OpponentPlanner::TickerFreeSlots(board, tPos);
            std::vector<GearController*> distantGears;
            // With no free slot at the ticker the list stays empty, which skips the wait and the
            // move below.
            if (!tickerFreeSlots.empty()) distantGears = OpponentPlanner::DistantGears(board, gears, *ticker);
            if (!distantGears.empty()) {
                Ref<GearController> g(distantGears.front());
                co_await engine::WaitSeconds(RandomWaitSeconds());
                if (!UserBoardController) co_return;
                if (g) {
                    Cell from = board.GetGridPosition(*g);
                    board.RemoveFromGrid(*g);
                    MoveToCell(*g, from, tickerFreeSlots.front());
                    moved = true;
                }
            }
        }
    }
}

} // namespace tf
