/*
 * Moves gears on the player's board by pointer and books the player's cogs at match start, bonus
 * rounds, turn end and match end. At most one gear is lifted at a time: it comes from a cell
 * through Lift or from a holder through InjectInput, follows the pointer in LateUpdate, and leaves
 * through Drop or CancelLift, both ending in Forget. oldX and oldY tell the two origins apart: a
 * valid cell means the gear came off the board, kNoCell means it was bought. A lifted gear is off
 * the grid until it is stored.
 */
#include "game/input/PlayerBoardInputController.h"

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "game/config/GameConfig.h"
#include "game/gears/GearController.h"
#include "game/gears/UserBoardController.h"
#include "game/input/TouchArea.h"
#include "game/match/CombatMatchController.h"
#include "game/match/CombatScene.h"
#include "game/match/MatchSounds.h"

#include <cfloat>
#include <climits>
#include <cmath>

namespace tf {

using engine::Vec3;

void PlayerBoardInputController::AwakeSingleton() {
    auto& match = CombatMatchController::Instance();
    matchStartConnection = match.onMatchStart.Add([this] { OnMatchStart(); });
    roundStartConnection = match.onRoundStart.Add([this](bool bonus) { OnRoundStart(bonus); });
    matchEndConnection = match.onMatchEnd.Add([this](User winner) { OnMatchEnd(winner); });
}

void PlayerBoardInputController::OnMatchStart() {
    if (UserBoardController)
        Activity.ChangeCogs(*UserBoardController, GameConfig::Get().CogsStartMatch, CogsReason::Start);
}

void PlayerBoardInputController::OnRoundStart(bool bonus) {
    if (bonus && UserBoardController && CombatMatchController::Instance().TurnActiveUser == User::Player)
        Activity.ChangeCogs(*UserBoardController, GameConfig::Get().CogsCatchup, CogsReason::Catchup);
}

void PlayerBoardInputController::OnMatchEnd(User) {
    if (UserBoardController) Activity.ChangeCogs(*UserBoardController, -INT_MAX, CogsReason::MatchEnd);
}

void PlayerBoardInputController::EndTurn() {
    if (UserBoardController)
        Activity.ChangeCogs(*UserBoardController, GameConfig::Get().CogsPerTurn, CogsReason::Turn);
}

// Tells only whether the hand is empty; turn and panels are judged separately in IsBlocked.
bool PlayerBoardInputController::IsInputAvailable() const {
    return !liftedGear;
}

GearController* PlayerBoardInputController::GetLiftedGear() const {
    return liftedGear.Get();
}

// The board lies in the plane z = 0.
bool PlayerBoardInputController::CastToBoardPlane(engine::Vec2 screenPosition, Vec3& hit) const {
    engine::Camera* main = engine::Camera::Main();
    if (!main) return false;
    engine::Ray ray = main->ScreenPointToRay(screenPosition);
    const Vec3 normal{0, 0, 1};
    float facing = Vec3::Dot(ray.direction, normal);
    // A ray parallel to the board never meets it, and dividing by a facing near zero would blow up
    // the distance.
    if (std::fabs(facing) < FLT_EPSILON) return false;
    // An origin at z = -10 with direction z = 1 gives a distance of 10; at z = 10 the same
    // direction gives -10, a plane behind the ray, which is refused.
    float distance = -Vec3::Dot(ray.origin, normal) / facing;
    if (distance <= 0) return false;
    hit = ray.GetPoint(distance);
    return true;
}

Cell PlayerBoardInputController::ScreenToGrid(engine::Vec2 screenPosition, bool& isWithinGrid) const {
    Vec3 hit;
    isWithinGrid = false;
    if (!UserBoardController || !CastToBoardPlane(screenPosition, hit)) return {0, 0};
    return UserBoardController->GetGridPosition(hit, isWithinGrid);
}

Vec3 PlayerBoardInputController::ScreenToWorld(engine::Vec2 screenPosition) const {
    Vec3 hit;
    return CastToBoardPlane(screenPosition, hit) ? hit : Vec3{};
}

void PlayerBoardInputController::InjectInput(GearController& gear) {
    if (!UserBoardController) return;
    gear.Setup(*UserBoardController);
    gear.GetTransform().SetParent(&UserBoardController->GetTransform());
    gear.SetHeld(true);
    // oldX and oldY are left at kNoCell, which is how Drop knows that this gear was bought and has
    // no cell to return to.
    liftedGear = &gear;
}

void PlayerBoardInputController::UpdateDirectionalArrow(const GearController* gear) {
    if (!gear) {
        ClearArrow();
        return;
    }
    if (!UserBoardController) return;
    GearController* partner = UserBoardController->Data.GetMerge(*gear);
    if (!partner) return;
    if (!ArrowDirectionController) {
        ArrowDirectionController =
            engine::Engine::Current().templates.Instantiate(GameConfig::Get().ArrowIndicatorPrefab);
        if (!ArrowDirectionController) return;
    }
    // The arrow's picture points up: stand it halfway and turn it towards the partner.
    Vec3 from = gear->GetTransform().Position();
    Vec3 to = partner->GetTransform().Position();
    Vec3 way = to - from;
    auto& arrow = ArrowDirectionController->GetTransform();
    arrow.SetPosition(Vec3::Lerp(from, to, 0.5f));
    // A partner straight to the right gives atan2 = 0 and so -90 degrees, turning the upward
    // picture right; one straight above gives 90 - 90 = 0.
    arrow.SetEulerAngles({0, 0, std::atan2(way.y, way.x) * engine::kRadToDeg - 90});
}

void PlayerBoardInputController::ClearArrow() {
    if (ArrowDirectionController) engine::Destroy(ArrowDirectionController.Get());
    ArrowDirectionController.Reset();
}

// Asks in advance what Drop will decide, so a sale is made only if the gear can land. The cell
// found by GetClosestEmpty is tested again because a full board has no empty one to return.
bool PlayerBoardInputController::CanTake(const GearController& gear, Cell cell) const {
    if (!UserBoardController) return false;
    const BoardData& board = UserBoardController->Data;
    GearController* there = board.Get(cell.x, cell.y);
    if (there && there->CanMerge(gear)) return true;
    Cell free = board.GetClosestEmpty(cell.x, cell.y);
    return board.IsEmpty(free.x, free.y);
}

bool PlayerBoardInputController::IsBlocked() const {
    CombatScene* scene = CombatScene::Current();
    return (scene && scene->IsPanelOpen()) ||
           CombatMatchController::Instance().TurnActiveUser == User::Opponent;
}

void PlayerBoardInputController::LateUpdate() {
    if (!UserBoardController) return;
    // Checked before the pointer is read, so a turn change or an opened panel ends the drag even
    // while the pointer is still down.
    if (IsBlocked()) {
        if (liftedGear) CancelLift();
        return;
    }
    const engine::Input& input = engine::Engine::Current().input;
    // A press on a holder's touch area is the holder's.
    if (input.GetPointerDown() && !liftedGear && !TouchArea::At(input.PointerPosition())) {
        bool inside = false;
        Cell cell = ScreenToGrid(input.PointerPosition(), inside);
        if (inside) Lift(cell);
    }
    if (!liftedGear) return;
    if (input.GetPointer()) {
        liftedGear->GetTransform().SetPosition(ScreenToWorld(input.PointerPosition()));
        UpdateDirectionalArrow(liftedGear.Get());
    }
    if (input.GetPointerUp()) {
        bool inside = false;
        // Beside the board counts as the nearest border cell.
        Drop(ScreenToGrid(input.PointerPosition(), inside));
    }
}

void PlayerBoardInputController::Lift(Cell cell) {
    GearController* gear = UserBoardController->Data.Get(cell.x, cell.y);
    if (!gear || !gear->IsMovable()) return;
    liftedGear = gear;
    oldX = cell.x;
    oldY = cell.y;
    gear->SetStopRotation(true);
    gear->SetHeld(true);
    // Empties the old cell, so Drop can put this gear back there or swap another one into it.
    UserBoardController->RemoveFromGrid(*gear);
    MatchSounds::Play("pop");
}

void PlayerBoardInputController::Store(GearController& gear, Cell cell) {
    UserBoardController->Data.Set(cell.x, cell.y, &gear);
    gear.GetTransform().SetPosition(UserBoardController->GetWorldPosition(cell));
}

void PlayerBoardInputController::Drop(Cell target) {
    BoardData& board = UserBoardController->Data;
    GearController& lifted = *liftedGear;
    GearInfo info = GearInfo::Of(lifted);
    User side = UserBoardController->GetUser();
    bool fromHolder = !BoardData::IsValid(oldX, oldY);
    GearController* there = board.Get(target.x, target.y);
    // A bought gear borrows the closest empty cell as its old one, so the cases below serve both
    // origins. Released on a movable gear at (1, 1) that it cannot merge with, with (1, 2) as the
    // closest empty cell, it takes (1, 1), the other moves to (1, 2), and onGearMoved is raised
    // before onGearPlaced.
    if (fromHolder) {
        Cell free = board.GetClosestEmpty(target.x, target.y);
        oldX = free.x;
        oldY = free.y;
    }
    Cell old{oldX, oldY};
    // Tried before the free-cell test, since a merge needs no free cell and so works on a full
    // board.
    if (there && there->CanMerge(lifted)) {
        Activity.Merge(*UserBoardController, *there, lifted);
    } else if (!board.IsEmpty(old.x, old.y)) {
        // Only a full board gets here, and the holders never sell onto one; refuse rather than let
        // two gears share a cell.
        engine::Log::Error("No free cell for the dropped gear '{}'", info.id);
        engine::Destroy(&lifted.GetGameObject());
    } else {
        lifted.SetStopRotation(false);
        Cell placed = target;
        if (!there) {
            Store(lifted, target);
        } else if (!there->IsMovable()) {
            placed = old;
            Store(lifted, old);
        } else {
            GearInfo moved = GearInfo::Of(*there);
            // Cleared first so that the displaced gear is not listed in two cells between the
            // stores.
            board.Set(target.x, target.y, nullptr);
            Store(*there, old);
            Store(lifted, target);
            Activity.onGearMoved.Raise(side, moved, target, old);
        }
        // A board gear released on the cell it was lifted from ends with placed equal to old, and
        // no move is raised.
        if (fromHolder)
            Activity.onGearPlaced.Raise(side, info, placed);
        else if (placed != old)
            Activity.onGearMoved.Raise(side, info, old, placed);
    }
    MatchSounds::Play("CogPlace");
    Forget();
}

// The turn passed on or a panel opened mid-drag: a board gear goes back to its cell and a bought gear
// is put down where it is, so nothing is lost.
void PlayerBoardInputController::CancelLift() {
    if (BoardData::IsValid(oldX, oldY)) {
        GearController& lifted = *liftedGear;
        lifted.SetStopRotation(false);
        // The gear's cell has not changed, so no move is raised.
        Store(lifted, {oldX, oldY});
        Forget();
        return;
    }
    bool inside = false;
    Drop(UserBoardController->GetGridPosition(liftedGear->GetTransform().Position(), inside));
}

void PlayerBoardInputController::Forget() {
    if (liftedGear) liftedGear->SetHeld(false);
    liftedGear.Reset();
    // Without this reset the next bought gear would pass for one lifted from the last cell.
    oldX = oldY = kNoCell;
    ClearArrow();
}

} // namespace tf
