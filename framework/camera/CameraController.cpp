/*
 * Drags and zooms a camera over the ground plane at z = 0 and keeps its view inside a world
 * rectangle. Each Update moves, then zooms, then clamps, since either of the first two can push
 * the view over the edge. Move also turns pointer input into tap, drag and hold events, while Zoom
 * sets the pinch flag that makes Move hold back the tap-up. Panning changes the controller's own
 * transform, zooming the camera's size.
 */
#include "framework/camera/CameraController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"
#include "framework/camera/InputUtils.h"

#include <algorithm>
#include <cmath>

namespace tf {

using engine::Vec2;
using engine::Vec3;

namespace {

// The point of the ground plane under a view point.
Vec3 GroundPoint(const engine::Camera& camera, Vec2 screen) {
    Vec3 world = camera.ScreenToWorldPoint({screen.x, screen.y, 0});
    return {world.x, world.y, 0};
}

// How far to move a view spanning [low, high] on one axis to keep it inside the span of the given
// centre and size. A view wider than the span is centred on it (a size of 0 pins it to the centre).
float Correction(float low, float high, float centre, float size) {
    // For centre 0 and size 20 the limits are -10 and 10: a view of [4, 12] moves by -2 and one of
    // [-13, -5] by 3. A view of [-8, 16] is too wide and moves by -4 to [-12, 12].
    float min = centre - size / 2, max = centre + size / 2;
    if (high - low >= size) return centre - (low + high) / 2;
    if (high > max) return max - high;
    if (low < min) return min - low;
    return 0;
}

float Now() {
    return static_cast<float>(engine::Time::TimeSinceLevelLoad());
}

} // namespace

void CameraController::AwakeSingleton() {
    startPos = GetTransform().Position();
    if (!GetCamera()) engine::Log::Error("CameraController on {} has no camera", GetGameObject().Name());
}

engine::Camera* CameraController::GetCamera() {
    // A camera found among this object's components or children is preferred to the main one, and
    // the find is kept for later calls.
    if (!Camera) Camera = GetComponentInChildren<engine::Camera>(true);
    if (!Camera) Camera = engine::Camera::Main();
    return Camera.Get();
}

void CameraController::SetDisableInputs(bool value) {
    disableInputs = value;
    ResetTapAndHold();
}

void CameraController::SetPosition(Vec3 position) {
    Vec3 own = GetTransform().Position();
    // Only x and y come from the argument; the depth stays as it was.
    GetTransform().SetPosition({position.x, position.y, own.z});
    previousPos = Vec3{position.x, position.y, 0};
}

void CameraController::ResetPos() {
    GetTransform().SetPosition(startPos);
}

void CameraController::SetLookAt(Vec3 point) {
    engine::Camera* camera = GetCamera();
    if (!camera) return;
    Vec3 direction = (point - camera->GetTransform().Position()).Normalized();
    // A point at the camera's own position gives no direction to turn to.
    if (direction == Vec3{}) return;
    // A point straight below has direction.y = -1 and gives a pitch of 90 degrees; one along +x
    // gives a yaw of 90. The clamp covers rounding just past 1, where asin would return NaN.
    float pitch = std::asin(std::clamp(-direction.y, -1.0f, 1.0f)) * engine::kRadToDeg;
    float yaw = std::atan2(direction.x, direction.z) * engine::kRadToDeg;
    camera->GetTransform().SetRotation(engine::Quat::Euler(pitch, yaw, 0));
}

void CameraController::ForceUpgradeCameraBoundaries() {
    // Unlike Update, this clamps even while ignoreBoundaries or disableControl is set.
    if (engine::Camera* camera = GetCamera()) ClampToBoundary(*camera);
}

void CameraController::Update() {
    engine::Camera* camera = GetCamera();
    if (!camera) return;
    Move(*camera);
    Zoom(*camera);
    if (!ignoreBoundaries && !disableControl) ClampToBoundary(*camera);
}

void CameraController::Move(engine::Camera& camera) {
    if (disableInputs) {
        // Forgetting the grabbed point keeps a press begun before the lock from dragging the view
        // once input returns.
        previousPos.reset();
        dragging = false;
        return;
    }
    if (disableDragNextFrame) {
        dragging = disableDragNextFrame = false;
        previousPos.reset();
        onDragEnd.Raise();
    }
    const engine::Input& input = engine::Engine::Current().input;
    Vec2 pointer = input.PointerPosition();
    // Hit-testing the interface walks all of it: only worth it while the pointer is doing something.
    bool pointerActive = input.GetPointerDown() || input.GetPointer() || input.GetPointerUp();
    bool onUI = pointerActive && Utils::IsOnUI(pointer);
    int touches = input.TouchCount();

    // A press with two or more touches does not restart the gesture, which leaves the pinch state
    // alone.
    if (input.GetPointerDown() && touches <= 1) {
        dragging = isPinching = false;
        // Kept until the next press, so one that begins on the interface and is released off it
        // raises no tap-up.
        tapDownOnUI = onUI;
        if (onUI) {
            previousPos.reset();
        } else {
            previousPos = GroundPoint(camera, pointer);
            onTapDown.Raise();
            lastTapTime = Now();
            // A tap shorter than a frame still ends in a tap-up below.
            if (!input.GetPointerUp()) return;
        }
    }

    if (dragging) {
        if (input.GetPointer() && previousPos && touches < 2) {
            if (disableControl) {
                onTapHoldDown.Raise();
            } else {
                Vec3 current = GroundPoint(camera, pointer);
                // previousPos stays fixed during a drag, because the shift brings that ground
                // point back under the pointer: grabbed at x = 5 with the pointer now over x = 3,
                // the view moves by +2.
                Shift({previousPos->x - current.x, previousPos->y - current.y});
            }
        }
        // dragging stays true for the rest of this frame, which stops the release from also
        // counting as a tap-up below; the next Move ends the drag.
        if (input.GetPointerUp()) disableDragNextFrame = true;
    } else if (input.GetPointer() && !onUI) {
        if (touches >= 2) {
            // A finger left down after a pinch then has no old ground point from which to start a
            // drag.
            previousPos.reset();
            return;
        }
        if (previousPos) {
            // Below the threshold the press can still end as a tap, so a slightly unsteady finger
            // does not start a drag.
            if ((*previousPos - GroundPoint(camera, pointer)).SqrLength() > kDragThresholdSqr) {
                dragging = true;
                onDrag.Raise();
            }
        } else if (Now() - lastTapTime > TapAndHoldDelay) {
            onTapHoldDown.Raise();
            lastTapTime = Now();
        }
    }

    if (!dragging && !tapDownOnUI && input.GetPointerUp() && !onUI && touches < 2) {
        if (!isPinching) onTapUp.Raise();
        isPinching = false;
    }
}

void CameraController::Zoom(engine::Camera& camera) {
    if (disableInputs || disableZoom) return;
    const engine::Input& input = engine::Engine::Current().input;
    if (input.TouchCount() == 2) {
        const engine::Touch& a = input.GetTouch(0);
        const engine::Touch& b = input.GetTouch(1);
        if (Utils::IsOnUI(a.position) || Utils::IsOnUI(b.position)) return;
        // Subtracting the deltas gives the previous positions. Fingers 3 apart then and 4 apart
        // now make the change -1, so a size of 6 becomes 5 if the limits allow it.
        float before = Vec2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
        // Spreading the fingers makes this negative: a smaller size, closer in.
        float change = before - Vec2::Distance(a.position, b.position);
        // Returning before the flag is set means two resting fingers do not count as a pinch.
        if (std::abs(change) <= kPinchThreshold) return;
        isPinching = true;
        SetZoom(camera, camera.orthographicSize + change);
    } else if (input.ScrollDelta() != 0 && !Utils::IsOnUI()) {
        // The wheel turned away from the player brings the ground closer.
        SetZoom(camera, camera.orthographicSize - input.ScrollDelta());
    }
}

void CameraController::SetZoom(engine::Camera& camera, float size) const {
    // With min inside max, the lower limit wins if the two are ever crossed, a case std::clamp
    // leaves undefined.
    camera.orthographicSize = std::max(zoomBoundary.x, std::min(size, zoomBoundary.y));
}

void CameraController::ClampToBoundary(engine::Camera& camera) {
    Vec2 screen = camera.ScreenSize();
    // The view's extent is measured on the ground at the middle of each screen edge, so it
    // reflects the current position and zoom.
    Vec3 right = GroundPoint(camera, {screen.x, screen.y / 2});
    Vec3 left = GroundPoint(camera, {0, screen.y / 2});
    Vec3 top = GroundPoint(camera, {screen.x / 2, screen.y});
    Vec3 bottom = GroundPoint(camera, {screen.x / 2, 0});
    Shift({Correction(left.x, right.x, worldBoundary.x, worldBoundary.width),
           Correction(bottom.y, top.y, worldBoundary.y, worldBoundary.height)});
}

void CameraController::Shift(Vec2 delta) {
    if (delta == Vec2{}) return;
    engine::Transform& t = GetTransform();
    t.SetPosition(t.Position() + Vec3{delta.x, delta.y, 0});
}

} // namespace tf
