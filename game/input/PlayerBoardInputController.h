#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "framework/core/SceneSingleton.h"
#include "game/config/User.h"
#include "game/gears/Cell.h"
#include "game/input/BoardActivity.h"

#include <climits>

namespace tf {

class GearController;
class UserBoardController;

// The player's hands on their board: lifting, dragging, dropping, merging and swapping gears with the
// pointer, taking over a gear bought from a holder, and the player's cogs. It reads the engine's
// pointer and the main camera's ray, so the mouse, touch and scripted input all play the same way.
// Pointer events are handled in LateUpdate, after every touch area has seen them in Update: the
// release that buys a gear from a holder reaches the holder first, and the gear is put down here in
// the same frame.
class PlayerBoardInputController : public SceneSingleton<PlayerBoardInputController> {
public:
    static constexpr int kNoCell = INT_MAX;

    engine::Ref<tf::UserBoardController> UserBoardController;
    BoardActivity Activity;

    void OnMatchStart();
    void OnRoundStart(bool bonus);
    void OnMatchEnd(User winner);
    // The ready button calls it right after the match's EndTurn for the player.
    void EndTurn();

    // The cell under a screen point, clamped into the board; (0, 0) and outside when the ray misses.
    Cell ScreenToGrid(engine::Vec2 screenPosition, bool& isWithinGrid) const;
    // Where the ray through a screen point meets the board's plane; the origin when it misses.
    engine::Vec3 ScreenToWorld(engine::Vec2 screenPosition) const;
    bool IsInputAvailable() const;
    // A bought gear becomes the lifted gear; the release that bought it puts it down.
    void InjectInput(GearController& gear);
    // Points the arrow from the gear to a gear on the board it could merge with, if there is one.
    void UpdateDirectionalArrow(const GearController* gear);
    void ClearArrow();
    // Whether a gear from a holder can be put down at the cell: it merges there, or the board still has
    // an empty cell for whichever gear has to make way. A full board takes only a merge.
    bool CanTake(const GearController& gear, Cell cell) const;

    GearController* GetLiftedGear() const;
    engine::GameObject* GetArrow() const { return ArrowDirectionController.Get(); }

    void LateUpdate() override;

protected:
    void AwakeSingleton() override;

private:
    bool IsBlocked() const;
    bool CastToBoardPlane(engine::Vec2 screenPosition, engine::Vec3& hit) const;
    void Lift(Cell cell);
    void Drop(Cell target);
    void Store(GearController& gear, Cell cell);
    void CancelLift();
    void Forget();

    engine::Ref<GearController> liftedGear;
    int oldX = kNoCell;
    int oldY = kNoCell;
    engine::Ref<engine::GameObject> ArrowDirectionController;
    engine::ScopedConnection matchStartConnection;
    engine::ScopedConnection roundStartConnection;
    engine::ScopedConnection matchEndConnection;
};

} // namespace tf
