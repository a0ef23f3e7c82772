#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/time/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "framework/camera/ICameraHighlight.h"
#include "framework/core/SceneSingleton.h"

#include <vector>

namespace tf::engine {
class GameObject;
class Transform;
} // namespace tf::engine

namespace tf {

class DialogPanelController;
class HighlightableObject;

// Takes the camera from the player for a moment: flies it to each queued object, zooms in, lets the
// object react and speak its dialog, and flies back. It also keeps the blockers, tokens that whoever
// animates the camera or the interface sets, so anyone can ask whether the screen is busy; the
// highlights themselves wait for them, for open panels and for dialogs.
class CameraHighlightController : public SceneSingleton<CameraHighlightController>, public ICameraHighlight {
public:
    static constexpr float MoveToSeconds = 0.25f;

    // A token added twice is held once, and one removal frees it.
    void AddBlocker(const void* token) override;
    void RemoveBlocker(const void* token) override;
    bool HasBlocker(const void* token) const;
    bool AreThereBlockers() const { return !blockers.empty(); }
    // Whether the loaded scenes have a highlight and it holds a blocker.
    static bool IsSceneBlocked() {
        CameraHighlightController* highlight = Instance();
        return highlight && highlight->AreThereBlockers();
    }
    // A highlight runs, a dialog shows or a blocker is held.
    bool IsAnimating() const override;
    bool IsMovingTo() const { return isMovingTo; }
    size_t QueuedCount() const { return queueHighlightable.size(); }

    // Queues the object (or the highlightable one on it) and starts the sequence unless it runs;
    // scaleZoomTime speeds every step up. Nothing happens for a missing object.
    void Highlight(engine::GameObject* object, float scaleZoomTime = 1);
    void Highlight(HighlightableObject* object, float scaleZoomTime = 1);
    // Slides the camera over the ground above the transform, shifted by the offset, with input off.
    void MoveTo(engine::Transform* target, engine::Vec3 offset);
    void ClearQueue() { queueHighlightable.clear(); }

    void OnDestroy() override;

protected:
    void AwakeSingleton() override;

private:
    engine::Routine HighlightRoutine();
    bool IsDialogShowing() const;
    bool IsHeldBack() const;
    void KillTweens();

    std::vector<const void*> blockers;
    bool isAnimating = false;
    bool isMovingTo = false;
    std::vector<engine::Ref<HighlightableObject>> queueHighlightable;
    engine::RoutineHandle highlightRoutine;
    float scaleZoomTime = 1;
    mutable engine::Ref<tf::DialogPanelController> DialogPanelController;
    std::vector<engine::TweenHandle> tweens;
};

} // namespace tf
