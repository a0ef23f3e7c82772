/*
 * Flies the camera along a queue of objects and back to where it began, and answers whether
 * something else keeps the screen busy. Highlight fills the queue and starts the routine if none
 * runs; before each object the routine waits for blockers, open panels and dialogs, and it holds
 * player input off until the flight back ends. MoveTo is a separate single slide with its own
 * flag. Both put their tweens in one list, so OnDestroy can kill them together.
 */
#include "framework/tutorial/CameraHighlightController.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "framework/camera/CameraController.h"
#include "framework/camera/InputUtils.h"
#include "framework/core/SceneAttachment.h"
#include "framework/dialog/DialogPanelController.h"
#include "framework/tutorial/HighlightableObject.h"
#include "framework/ui/SceneCache.h"

#include <algorithm>

namespace tf {

using engine::Ease;
using engine::Ref;
using engine::Tween;
using engine::Vec3;

namespace {
constexpr float kPunchSeconds = 0.5f;
} // namespace

void CameraHighlightController::AwakeSingleton() {
    DialogPanelController = DialogPanelController::Instance();
}

// Either flag can mean that input is off, and the callback that would turn it on again belongs to
// a tween killed here, so input is given back last.
void CameraHighlightController::OnDestroy() {
    if (highlightRoutine) SceneAttachment::StopOneRoutine(highlightRoutine);
    KillTweens();
    if (isMovingTo || isAnimating) Utils::SetInputState(true);
}

void CameraHighlightController::KillTweens() {
    for (engine::TweenHandle tween : tweens)
        tween.Kill();
    tweens.clear();
}

// Tokens are compared by address and never dereferenced, so the pointer needs only to be unique to
// its holder.
void CameraHighlightController::AddBlocker(const void* token) {
    if (!HasBlocker(token)) blockers.push_back(token);
}

void CameraHighlightController::RemoveBlocker(const void* token) {
    std::erase(blockers, token);
}

bool CameraHighlightController::HasBlocker(const void* token) const {
    return std::find(blockers.begin(), blockers.end(), token) != blockers.end();
}

bool CameraHighlightController::IsDialogShowing() const {
    // A dialog box built after this controller is found on the first question.
    if (!DialogPanelController) DialogPanelController = DialogPanelController::Instance();
    return DialogPanelController && DialogPanelController->IsActive();
}

bool CameraHighlightController::IsAnimating() const {
    return isAnimating || IsDialogShowing() || AreThereBlockers();
}

// Leaves dialogs out, unlike IsAnimating; the wait before each object adds them itself.
bool CameraHighlightController::IsHeldBack() const {
    return SceneCache::Instance().IsAnyPanelOpen() || AreThereBlockers();
}

void CameraHighlightController::Highlight(engine::GameObject* object, float speed) {
    if (object) Highlight(object->GetComponent<HighlightableObject>(), speed);
}

void CameraHighlightController::Highlight(HighlightableObject* object, float speed) {
    // The speed is a divisor in the routine, so zero and negative values are turned away here.
    if (!object || speed <= 0) return;
    // One value serves the whole queue: the latest call also sets the pace of objects queued
    // earlier.
    scaleZoomTime = speed;
    if (object->PunchScaleOnHighlight) {
        engine::Transform& t = object->GetTransform();
        Vec3 scale = t.LocalScale();
        // The real scale is read before this, because the tween needs it as its target once the
        // object has shrunk to nothing.
        t.SetLocalScale({});
        Tween::Scale(&object->GetGameObject(), scale, kPunchSeconds).SetEase(Ease::OutBack);
    }
    queueHighlightable.emplace_back(object);
    if (!isAnimating) highlightRoutine = SceneAttachment::AttachRoutine(HighlightRoutine());
}

void CameraHighlightController::MoveTo(engine::Transform* target, Vec3 offset) {
    CameraController* controller = CameraController::Instance();
    if (!target || !controller) return;
    Utils::SetInputState(false);
    isMovingTo = true;
    Vec3 from = controller->GetTransform().Position();
    // Only x and y follow the target; z stays the camera's own, so its depth doesn't change.
    Vec3 to{target->Position().x + offset.x, target->Position().y + offset.y, from.z};
    Ref<CameraHighlightController> self(this);
    tweens.push_back(Tween::Move(&controller->GetGameObject(), to, MoveToSeconds)
                         .SetEase(Ease::InOutQuart)
                         .OnComplete([self] {
                             // The controller may be gone when the slide ends, but input must come
                             // back either way.
                             if (self) self->isMovingTo = false;
                             Utils::SetInputState(true);
                         }));
}

// The camera flies from where the sequence began to each object and back; the size it returns to is
// the one the last object's zoom started from.
engine::Routine CameraHighlightController::HighlightRoutine() {
    isAnimating = true;
    CameraController* controller = CameraController::Instance();
    Ref<engine::Camera> camera = controller ? controller->GetCamera() : nullptr;
    if (!camera) {
        // The flag must drop on this early exit too, or later Highlight calls would take the
        // sequence for running and never start one.
        queueHighlightable.clear();
        isAnimating = false;
        co_return;
    }
    Ref<engine::GameObject> rig = &controller->GetGameObject();
    Vec3 start = rig->GetTransform().Position();
    float returnSize = camera->orthographicSize;
    auto resize = [camera](float size) {
        if (camera) camera->orthographicSize = size;
    };
    // This wait comes before input is switched off, so the player can still use the panel that
    // holds the sequence back.
    co_await engine::WaitWhile([this] { return IsHeldBack(); });
    Utils::SetInputState(false);
    while (!queueHighlightable.empty()) {
        co_await engine::WaitWhile([this] { return IsDialogShowing() || IsHeldBack(); });
        Ref<HighlightableObject> head = queueHighlightable.front();
        // Taken out before the checks, so an object that has been destroyed is skipped and not met
        // again at the front.
        queueHighlightable.erase(queueHighlightable.begin());
        if (!head || !camera || !rig) continue;
        // Seconds for one flight: a speed of 2 gives 0.5, a speed of 0.5 gives 2.
        float unit = 1 / scaleZoomTime;
        head->HighLightStart();
        // Read again for each object: starting at size 10 with zooms of 6 and then 8, the second
        // pass stores 6, and the flight back ends at 6.
        returnSize = camera->orthographicSize;
        Vec3 at = head->GetTransform().Position();
        tweens.push_back(Tween::Value(returnSize, head->CameraZoom, unit, resize)
                             .SetTarget(&camera->GetGameObject())
                             .SetEase(Ease::InOutQuart));
        tweens.push_back(Tween::Move(rig, {at.x, at.y, start.z}, unit).SetEase(Ease::InOutQuart));
        co_await engine::WaitSeconds(unit);
        // The object can be destroyed during any wait, so the reference is tested again after each
        // one.
        if (!head) continue;
        head->TriggerHighlightAction();
        // The action has just run and may have destroyed the object.
        if (head) head->Highlight();
        if (head && DialogPanelController) DialogPanelController->PlayDialog(head->DialogId);
        co_await engine::WaitWhile([this] { return IsDialogShowing(); });
        // With a ZoomDuration of 1.5 and a speed of 2 the camera stays 0.75 seconds; an object
        // that is gone adds no stay.
        co_await engine::WaitSeconds((head ? head->ZoomDuration : 0) * unit);
        if (head) head->HighlightCompleted();
    }
    float unit = 1 / scaleZoomTime;
    if (camera && rig) {
        tweens.push_back(Tween::Value(camera->orthographicSize, returnSize, unit, resize)
                             .SetTarget(&camera->GetGameObject())
                             .SetEase(Ease::InOutQuart));
        tweens.push_back(Tween::Move(rig, start, unit).SetEase(Ease::InOutQuart).OnComplete([] {
            Utils::SetInputState(true);
        }));
    } else {
        // Without a camera or rig there is no flight whose end could return the input, so it is
        // returned at once.
        Utils::SetInputState(true);
    }
    co_await engine::WaitSeconds(unit);
    tweens.clear();
    // Cleared only after the flight back has had its time, so IsAnimating stays true until then.
    isAnimating = false;
}

} // namespace tf
