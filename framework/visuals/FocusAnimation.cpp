/*
 * Plays the focus animation as a routine that spans many frames: wait for a quiet screen, block
 * the highlight and the input, move and enlarge the element, hold, put it back, then unblock and
 * call back. Objects are held by handle and tested again after the waits, since they may die in
 * between.
 */
#include "framework/visuals/FocusAnimation.h"

#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Tween.h"
#include "framework/camera/CameraController.h"
#include "framework/camera/ICameraHighlight.h"
#include "framework/camera/InputUtils.h"
#include "framework/core/SceneAttachment.h"
#include "framework/ui/SceneCache.h"

namespace tf::Utils {

namespace {

using engine::Ease;
using engine::GameObject;
using engine::Ref;
using engine::Tween;
using engine::TweenHandle;

constexpr float kQuietSeconds = 1;
constexpr float kTweenSeconds = 0.5f;
constexpr float kHoldSeconds = 2;
constexpr float kFocusScale = 2;

// The scene's camera highlight, searched for once per animation and then held by handle: the wait
// looks at it every frame, and it goes with its scene.
Ref<engine::Component> FindHighlight() {
    return dynamic_cast<engine::Component*>(ICameraHighlight::Find());
}

ICameraHighlight* Highlight(const Ref<engine::Component>& found) {
    // A highlight that has died yields null here, and IsScreenBusy then looks at the panels alone.
    return dynamic_cast<ICameraHighlight*>(found.Get());
}

bool IsScreenBusy(const Ref<engine::Component>& found) {
    ICameraHighlight* highlight = Highlight(found);
    return (highlight && highlight->IsAnimating()) || SceneCache::Instance().IsAnyPanelOpen();
}

engine::Wait WhileRunning(TweenHandle tween) {
    return engine::WaitWhile([tween] { return tween.IsRunning(); });
}

// The parameters are taken by value so that the routine's frame owns them while it is suspended.
engine::Routine Focus(Ref<GameObject> element, std::function<void()> callback) {
    Ref<engine::Component> found = FindHighlight();
    if (!element || !found) co_return;
    // Busy frames pause the count without resetting it: 0.6 s before a panel opens and 0.4 s after
    // it closes add up to the quiet second.
    for (float quiet = 0; quiet < kQuietSeconds;) {
        co_await engine::NextFrame();
        if (!IsScreenBusy(found)) quiet += engine::Time::UnscaledDeltaTime();
    }
    CameraController* controller = CameraController::Instance();
    engine::Camera* camera = controller ? controller->GetCamera() : nullptr;
    if (!element || !camera) co_return;

    engine::Vec3 home = element->GetTransform().Position();
    engine::Vec3 centre = camera->ViewportToScreenPoint({0.5f, 0.5f, 0});
    // Keeps the element's own depth, so that it moves only across the screen.
    centre.z = home.z;
    const char token = 0; // lives in this routine's frame, so its address is this animation's own
    if (ICameraHighlight* highlight = Highlight(found)) highlight->AddBlocker(&token);
    SetInputState(false);

    Tween::Move(element, centre, kTweenSeconds).SetEase(Ease::OutQuart).SetRealTime();
    // The move has the same length as the scaling, so waiting for the scaling covers both.
    co_await WhileRunning(
        Tween::Scale(element, kFocusScale, kTweenSeconds).SetEase(Ease::OutQuart).SetRealTime());
    co_await engine::WaitRealSeconds(kHoldSeconds);
    if (element) {
        Tween::Move(element, home, kTweenSeconds).SetEase(Ease::InOutQuart).SetRealTime();
        // Only the position was recorded; the scale goes to 1, which is what the element is
        // expected to start with.
        co_await WhileRunning(Tween::Scale(element, 1, kTweenSeconds).SetEase(Ease::OutBack).SetRealTime());
    }

    // Reached whether or not the element survived, so the input and the highlight are released
    // either way.
    SetInputState(true);
    if (ICameraHighlight* highlight = Highlight(found)) highlight->RemoveBlocker(&token);
    if (element && callback) callback();
}

} // namespace

void FocusAnimateUI(engine::Transform* transform, std::function<void()> callback) {
    Ref<GameObject> element = transform ? &transform->GetGameObject() : nullptr;
    SceneAttachment::AttachRoutine(Focus(element, std::move(callback)));
}

} // namespace tf::Utils
