/*
 * Plays the player's side of matches by queueing pointer events, and runs a whole bot session from
 * the command line options. The match series calls Play during a match and, where the menu exists,
 * ToNextMatch after it; both let Busy use up the queued gesture and the settle frames before they
 * look at the screen again. Each step then reads the live scene and reports whether it queued a
 * Drag or a Tap, and the first that did ends the chain, so gestures never mix. RunAutoplay sets up
 * the data folder, engine, game, trace and bot in that order and turns the results into an exit
 * code.
 */
#include "app/Autoplay.h"

#include "app/CombatSceneBuilder.h"
#include "app/Game.h"
#include "app/MatchTrace.h"
#include "app/MenuSceneBuilder.h"
#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/ScratchFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/dialog/DialogPanelController.h"
#include "framework/save/PlayerData.h"
#include "framework/tutorial/CameraHighlightController.h"
#include "framework/ui/ConfirmationPanel.h"
#include "game/arena/ArenaController.h"
#include "game/combat/CombatMatchSceneController.h"
#include "game/config/GameData.h"
#include "game/config/GearData.h"
#include "game/gears/MultiplierGearController.h"
#include "game/gears/TickingGearController.h"
#include "game/gears/UserBoardController.h"
#include "game/input/GearChoiceController.h"
#include "game/input/GearHolder.h"
#include "game/input/PlayerBoardInputController.h"
#include "game/input/ReadyButtonController.h"
#include "game/match/CombatMatchController.h"
#include "game/menu/NavBarController.h"
#include "game/menu/UnitInfoPanel.h"
#include "game/menu/UnitListPanel.h"
#include "game/overlays/MatchOverlays.h"
#include "game/results/DefeatScreen.h"
#include "game/results/VictoryScreen.h"
#include "game/tutorial/TutorialCombatController.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>

namespace tf::app {

using engine::PointerEvent;
using engine::Vec2;
using engine::Vec3;

namespace {

// The moves end on the target itself: with 3 they fall at 1/3, 2/3 and 3/3 of the way, so the
// pointer is already there when it lets go.
constexpr int kDragMoves = 3;
// Idle calls after a gesture, so that the game can react before the next decision. A tap thus
// keeps the bot busy for 2 events + 3 frames = 5 calls.
constexpr int kSettleFrames = 3;

// Pointer events are in screen coordinates, while gears and cells are in world ones. Without a
// main camera the answer is (0, 0).
Vec2 ScreenOf(Vec3 world) {
    engine::Camera* camera = engine::Camera::Main();
    Vec3 screen = camera ? camera->WorldToScreenPoint(world) : Vec3{};
    return {screen.x, screen.y};
}

// The free cell nearest the ticking gear that touches its group, the first in board order on a tie;
// none on a full board.
std::optional<Cell> FreeCellByTheTicker(const UserBoardController& board) {
    const BoardData& data = board.Data;
    Cell ticker = board.GetTickerPosition();
    TickingGearController::GearSet group;
    // Starts from the ticker's own cell, so the group is whatever hangs together with the ticking
    // gear.
    TickingGearController::GetGearsConnectedTo(data, ticker.x, ticker.y, group);
    // The group comes as gears, but the search below asks about cells, so it is turned into a grid
    // once.
    std::array<std::array<bool, BoardData::Height>, BoardData::Width> inGroup{};
    for (GearController* gear : group)
        if (std::optional<Cell> cell = data.Find(*gear)) inGroup[cell->x][cell->y] = true;
    // Only the four sides count, not the diagonals. The bounds test must come before the lookup,
    // or an edge cell would read outside the grid.
    auto touchesGroup = [&](int x, int y) {
        for (Cell step : {Cell{1, 0}, Cell{-1, 0}, Cell{0, 1}, Cell{0, -1}})
            if (BoardData::IsValid(x + step.x, y + step.y) && inGroup[x + step.x][y + step.y]) return true;
        return false;
    };
    std::optional<Cell> best;
    int bestDistance = 0;
    for (int x = 0; x < BoardData::Width; ++x)
        for (int y = 0; y < BoardData::Height; ++y) {
            if (!data.IsEmpty(x, y) || !touchesGroup(x, y)) continue;
            int distance = std::abs(x - ticker.x) + std::abs(y - ticker.y);
            // Strictly nearer, so an equal cell found later does not replace the first. With the
            // ticker at (2, 1) and both (1, 1) and (3, 1) free and touching, each is 1 away and
            // (1, 1) stays, as x runs in the outer loop.
            if (!best || distance < bestDistance) {
                best = Cell{x, y};
                bestDistance = distance;
            }
        }
    if (best) return best;
    // No free cell touches the group, so settle for the closest empty one. The result is tested
    // again because a full board has none to give.
    Cell closest = data.GetClosestEmpty(ticker.x, ticker.y);
    return data.IsEmpty(closest.x, closest.y) ? std::optional<Cell>(closest) : std::nullopt;
}

} // namespace

// The match start handler is connected before the series is made, as members are initialised in
// the order they are declared; the series loads the first match while it is constructed, and that
// start must be heard too.
Autoplay::Autoplay(engine::Engine& engine, int matches)
    : engine(engine), matchStartConnection(CombatMatchController::Instance().onMatchStart.Add([this] {
          // Events left from the scene before would land on whatever now stands at those screen
          // points.
          gesture.clear();
          settleFrames = 0;
      })),
      series(engine, matches,
             {.whilePlaying = [this] { Play(); },
              .afterEachMatch =
                  [this](std::optional<User>, double) {
                      // The way to the next match starts afresh: until the menu is seen again, an
                      // active combat scene is still the finished match.
                      gesture.clear();
                      reachedMenu = false;
                  },
              // Without the game's menu there is no way back but loading the next match.
              .toNextMatch = engine.scenes.Has(kMenuScene)
                                 ? std::function<bool(bool)>([this](bool last) { return ToNextMatch(last); })
                                 : nullptr}) {}

// A gesture under way goes on, one event a frame, and the screen settles after it.
bool Autoplay::Busy() {
    // The queue comes before the settle count, so the waiting starts only once the release has
    // gone out.
    if (!gesture.empty()) {
        engine.input.Queue(gesture.front());
        gesture.pop_front();
        return true;
    }
    if (settleFrames > 0) {
        --settleFrames;
        return true;
    }
    return false;
}

// A notice about the save covers the board: read it first.
void Autoplay::Play() {
    if (!Busy() && !DismissNotice() && !ReadDialog()) Decide();
}

// Returns true when the way is over: in the menu after the last match, otherwise in the combat
// scene once the menu has been passed. Until then each call does at most one thing and is expected
// to be made again.
bool Autoplay::ToNextMatch(bool last) {
    if (Busy()) return false;
    std::string scene = engine.scenes.ActiveSceneName();
    if (scene == kMenuScene) {
        reachedMenu = true;
        if (last) return true;
        // The first step that taps ends the chain. Battle is therefore tried only when no notice,
        // dialog or upgrade had anything to tap in this call.
        DismissNotice() || ReadDialog() || UpgradeUnits() || StartBattle();
        return false;
    }
    if (reachedMenu) return scene == kCombatScene;
    DismissNotice() || ContinueFromResult();
    return false;
}

// False both when no notice is open and when its button can't be pressed yet; the caller then goes
// on to its next step.
bool Autoplay::DismissNotice() {
    ConfirmationPanel* notice = ConfirmationPanel::Instance();
    return notice && notice->IsOpen() && TapButton(notice->ConfirmationButton.Get());
}

// A dialog that has come to rest: a tap shows its page whole, the next turns it.
bool Autoplay::ReadDialog() {
    DialogPanelController* dialog = DialogPanelController::Instance();
    if (!dialog || !dialog->CurrentDialog() || dialog->IsAnimating() || !dialog->DialogContainer)
        return false;
    auto* rect = engine::RectTransform::Of(*dialog->DialogContainer);
    if (!rect) return false;
    Tap(rect->WorldRect().Center());
    return true;
}

bool Autoplay::ContinueFromResult() {
    MatchOverlays* overlays = MatchOverlays::Instance();
    if (!overlays) return false;
    // A cast of an unset overlay gives null, so a missing screen counts as one that is not open.
    if (auto* won = dynamic_cast<VictoryScreen*>(overlays->VictoryScreen.Get()); won && won->IsOpen())
        return TapButton(won->ContinueButton.Get());
    if (auto* lost = dynamic_cast<DefeatScreen*>(overlays->DefeatScreen.Get()); lost && lost->IsOpen())
        return TapButton(lost->ContinueButton.Get());
    return false;
}

// In the menu, as long as the wallet pays for a level of an available unit: the Units tab, the
// cheapest such unit's card, its Upgrade (or Close once it is paid for no more), then the Combat tab.
bool Autoplay::UpgradeUnits() {
    // Keeps no state of its own: each call finds out from the open panel and the selected tab how
    // far it has come and makes the one tap that follows. A full round is the tab, the card,
    // Upgrade as often as it can be pressed, then Close, after which the cheapest unit is chosen
    // anew.
    NavBarController* bar = NavBarController::Instance();
    if (!bar) return false;
    UnitInfoPanel* info = UnitInfoPanel::Instance();
    if (info && info->IsOpen()) {
        const UnitData* unit = info->Unit();
        bool upgrade = unit && ArenaController::Instance().IsUnlocked(*unit);
        // Close is the fallback for a locked or missing unit as well as for an Upgrade button that
        // can't be pressed, so the panel is not left open for good.
        return (upgrade && TapButton(info->UpgradeButton.Get())) || TapButton(info->CloseButton.Get());
    }
    // Points into the game's own records, which is why the cards below can be matched by address.
    // On equal costs the unit met first is kept.
    const UnitData* cheapest = nullptr;
    for (const auto& [id, unit] : GameData::Get().UnitData)
        if (ArenaController::Instance().IsUnlocked(unit) &&
            PlayerData::HasSC(unit.GetCost(unit.GetLevel())) &&
            (!cheapest || unit.GetCost(unit.GetLevel()) < cheapest->GetCost(cheapest->GetLevel())))
            cheapest = &unit;
    NavBarButton* units = bar->GetButton(NavBarButtonType::Units);
    if (!units) return false;
    // Nothing left to pay for: go back to the Combat tab if the Units tab is showing, otherwise
    // return false so that the caller can press Battle.
    if (!cheapest) {
        NavBarButton* combat = bar->GetButton(NavBarButtonType::Combat);
        return units->IsSelected() && combat && TapButton(combat->Button.Get());
    }
    if (!units->IsSelected()) return TapButton(units->Button.Get());
    for (const auto& card : UnitListPanel::Instance()->Cards())
        if (card && card->Unit() == cheapest) return TapButton(card->Button.Get());
    return false;
}

bool Autoplay::StartBattle() {
    engine::GameObject* battle = engine.world.Find(kBattleButton);
    return battle && TapButton(battle->GetComponent<engine::Button>());
}

// Only a button the player could press now: shown, switched on and faded in.
bool Autoplay::TapButton(engine::Button* button) {
    // Null is allowed, so callers can pass a button reference that may be unset.
    if (!button || !button->GetGameObject().ActiveInHierarchy() || !button->IsInteractable()) return false;
    auto* rect = engine::RectTransform::Of(button->GetGameObject());
    if (!rect) return false;
    Tap(rect->WorldRect().Center());
    return true;
}

// Makes one move of the player's turn, or none while the board is not ready for it. The checks up
// front also serve the functions called from here, which use the input controller, its board and
// the gear choice without testing them again.
bool Autoplay::Decide() {
    auto& match = CombatMatchController::Instance();
    CombatMatchSceneController* scene = CombatMatchSceneController::Instance();
    PlayerBoardInputController* input = PlayerBoardInputController::Instance();
    GearChoiceController* choice = GearChoiceController::Instance();
    if (match.TurnActiveUser != User::Player || !scene || scene->CombatActive ||
        CameraHighlightController::IsSceneBlocked())
        return false;
    if (!input || !input->IsInputAvailable() || !input->UserBoardController || !choice || !choice->Container)
        return false;
    // The row rests at local height 0; the small tolerance absorbs rounding at the end of its
    // slide.
    if (std::fabs(choice->Container->GetTransform().LocalPosition().y) > 1e-3f)
        return false; // still sliding in
    // Comes before the move count, so guided drags do not use up the turn's moves.
    if (FollowTutorial()) return true;
    if (!readyButton) readyButton = engine.world.FindObjectOfType<ReadyButtonController>();
    if (!readyButton || !readyButton->Button || !readyButton->Button->GetGameObject().ActiveInHierarchy())
        return false;

    // One number for round and turn: round 2, turn 3 gives 2003. The initial -1 equals no such
    // key, so the first turn resets the count as well.
    int key = match.GetTotalRoundCount() * 1000 + match.GetTurnCount(User::Player);
    if (key != turnKey) {
        turnKey = key;
        movesThisTurn = 0;
    }
    // A move counts when it is queued, whether or not the game accepts it. A drag that keeps
    // failing is thus repeated at most kMovesPerTurn times before the bot presses ready.
    if (movesThisTurn < kMovesPerTurn && (BuyFromHolder() || MergeOnBoard())) {
        ++movesThisTurn;
        return true;
    }
    return PressReady();
}

// A guided turn's gear goes to its cell, from the holder or from wherever it was put.
bool Autoplay::FollowTutorial() {
    if (!tutorial) tutorial = engine.world.FindObjectOfType<TutorialCombatController>();
    GearController* gear = tutorial ? tutorial->ScriptedGear() : nullptr;
    if (!gear) return false;
    UserBoardController& board = *PlayerBoardInputController::Instance()->UserBoardController;
    Drag(ScreenOf(gear->GetTransform().Position()), ScreenOf(board.GetWorldPosition(tutorial->TargetCell())));
    return true;
}

// Picks one offer by rank and drags it to the board; later calls take the next, as long as the
// cogs last.
bool Autoplay::BuyFromHolder() {
    PlayerBoardInputController& input = *PlayerBoardInputController::Instance();
    UserBoardController& board = *input.UserBoardController;
    // Merges first, then spawners, then multipliers.
    GearHolder* pick = nullptr;
    Cell target;
    // One worse than the lowest rank, so that the first usable offer is taken whatever it is.
    int pickRank = 3;
    for (auto& holder : GearChoiceController::Instance()->Holders) {
        GearController* gear = holder ? holder->Gear() : nullptr;
        const GearData* data = holder ? GameData::Get().GetGearData(holder->Id()) : nullptr;
        if (!gear || !data || !board.HasCogs(data->Cost)) continue;
        std::optional<Cell> cell;
        int rank = 0;
        // A merge goes onto its partner's cell and needs no free one, so it works on a full board
        // too.
        if (GearController* partner = board.Data.GetMerge(*gear)) {
            cell = board.GetGridPosition(*partner);
        } else {
            cell = FreeCellByTheTicker(board);
            rank = dynamic_cast<MultiplierGearController*>(gear) ? 2 : 1;
        }
        // Strictly better, so the earlier holder wins a tie: ranks 2, 1, 1 pick the second holder.
        // An offer with no cell to go to is passed over.
        if (cell && rank < pickRank) {
            pick = holder.Get();
            target = *cell;
            pickRank = rank;
        }
    }
    if (!pick) return false;
    Drag(ScreenOf(pick->GetTransform().Position()), ScreenOf(board.GetWorldPosition(target)));
    return true;
}

bool Autoplay::MergeOnBoard() {
    UserBoardController& board = *PlayerBoardInputController::Instance()->UserBoardController;
    auto pair = board.Data.FindMergePair();
    if (!pair) return false;
    // The pair's first gear stays where it is and the second is dropped onto it.
    auto [target, dropped] = *pair;
    Drag(ScreenOf(dropped->GetTransform().Position()), ScreenOf(target->GetTransform().Position()));
    return true;
}

// Relies on Decide having found the button. Nothing is recorded here, so if the tap does not end
// the turn, a later Decide comes to this point again.
bool Autoplay::PressReady() {
    auto* rect = engine::RectTransform::Of(readyButton->Button->GetGameObject());
    if (!rect) return false;
    Tap(rect->WorldRect().Center());
    return true;
}

// Both ends are fixed when the drag is queued: a gear that moves meanwhile is not followed. From x
// = 0 to x = 3 it presses at 0, moves to 1, 2 and 3, and releases at 3.
void Autoplay::Drag(Vec2 from, Vec2 to) {
    gesture.push_back({PointerEvent::Type::Press, 0, from});
    for (int i = 1; i <= kDragMoves; ++i)
        gesture.push_back(
            {PointerEvent::Type::Move, 0, from + (to - from) * (static_cast<float>(i) / kDragMoves)});
    gesture.push_back({PointerEvent::Type::Release, 0, to});
    settleFrames = kSettleFrames;
}

void Autoplay::Tap(Vec2 at) {
    gesture.push_back({PointerEvent::Type::Press, 0, at});
    gesture.push_back({PointerEvent::Type::Release, 0, at});
    settleFrames = kSettleFrames;
}

// Locals are destroyed in reverse order, and the order here depends on it: bot and trace go before
// the engine, the engine before the folder lock, and the scratch folder last of all.
int RunAutoplay(const Options& options, engine::EngineConfig config,
                std::unique_ptr<engine::Backend> backend) {
    if (!backend) return 1;
    auto* window = dynamic_cast<engine::SdlBackend*>(backend.get());
    if (!options.screenshot.empty() && !window) {
        engine::Log::Error("A picture needs a drawing backend");
        return 1;
    }
    std::optional<engine::ScratchFolder> scratch;
    if (config.dataDir.empty()) config.dataDir = scratch.emplace().path;
    config.presents = window != nullptr; // a headless run shows nothing
    // Made before the engine, so that it goes after it: the engine's last save is written under it.
    std::optional<engine::DataFolderLock> lock;
    engine::Engine engine(std::move(backend), config);
    if (!StartGame(engine, lock)) return 1;
    // After StartGame, and before the bot is made, since making it loads the first match. A
    // negative arena keeps the progress as it was loaded.
    if (options.arena >= 0) ArenaController::Instance().SetProgress(options.arena, 0);

    TraceFile trace;
    // Opened before the bot exists, so the first match is traced from its start.
    if (!trace.Open(engine, options.trace, options.seed)) return 1;
    Autoplay bot(engine, options.matches);
    auto started = std::chrono::steady_clock::now();
    // Zero is a real count here and steps no frames; only a negative number means to run until the
    // engine quits.
    if (options.frames >= 0)
        engine.Step(options.frames);
    else
        engine.Run();
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Stopped by --frames before the bot was through: the matches still going are not failures.
    bool cut = !bot.IsDone();

    int won = 0, unfinished = 0;
    for (const auto& winner : bot.Results()) {
        // An empty winner equals no user, so an unfinished match is not counted as won. Of 10
        // matches with 6 won and 1 unfinished, the log gives the opponent 10 - 6 - 1 = 3.
        won += winner == User::Player;
        unfinished += !winner;
    }
    engine::Log::Info(
        "Autoplay: {} matches, the bot won {}, the opponent {}, {} unfinished; {:.0f} s of game time "
        "in {:.2f} s ({:.0f}x), {} frames{}",
        bot.Results().size(), won, bot.Results().size() - won - unfinished, unfinished, engine.time.time,
        wall, wall > 0 ? engine.time.time / wall : 0, engine.time.frameCount, cut ? ", stopped there" : "");
    bool traced = trace.Close();
    // The window can't be null when a picture is asked for, as that was refused at the top.
    bool pictured = options.screenshot.empty() || window->SaveScreenshot(options.screenshot);
    if (!options.screenshot.empty() && pictured) engine::Log::Info("Saved {}", options.screenshot.string());
    if (cut) engine.RequestQuit();
    // A run that was cut is judged only by the matches that have a result, so one stopped during
    // its first match still counts as played.
    bool played = cut ? unfinished == 0 : bot.AllFinished();
    return played && traced && pictured ? 0 : 1;
}

} // namespace tf::app
