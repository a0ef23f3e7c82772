#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "framework/core/SceneSingleton.h"

#include <limits>
#include <optional>

namespace tf::engine {
class Camera;
}

namespace tf {

// The area the view must stay inside, centred on (x, y) of the ground plane.
struct CameraBoundary {
    float x = 0, y = 0, width = 0, height = 0;
};

// Owns the game camera and lets the player look around: one finger (or the mouse) pans over the
// ground, two fingers or the wheel zoom where a scene allows it, and the view is held inside a world
// boundary. Taps, tap-and-hold, drags and drag ends are raised for whoever reacts to the world.
//
// The ground is the x-y plane the camera looks at along +z; panning moves this object in x and y and
// leaves its z alone, so the camera should be on it or below it.
class CameraController : public SceneSingleton<CameraController> {
public:
    engine::Ref<engine::Camera> Camera; // the camera on or below this object, else the main one, when unset
    CameraBoundary worldBoundary;
    engine::Vec2 zoomBoundary{15, 25}; // smallest and largest orthographic size
    bool ignoreBoundaries = false;
    bool disableZoom = true;
    bool disableControl = false; // a drag moves nothing (and the boundary is not enforced)
    bool disableInputs = false;
    float TapAndHoldDelay = 0.15f; // the game configuration's, set with the scene

    engine::Event<> onTapDown, onTapUp, onTapHoldDown, onDrag, onDragEnd;

    engine::Camera* GetCamera();
    void DisableControl(bool value) { disableControl = value; }
    void IgnoreBoundaries(bool value) { ignoreBoundaries = value; }
    void SetDisableInputs(bool value);
    // Moves over the ground to the point, keeping this object's z, and takes it as the press point.
    void SetPosition(engine::Vec3 position);
    void ResetPos();
    void SetLookAt(engine::Vec3 point);
    bool IsDragging() const { return dragging; }
    void ForceUpgradeCameraBoundaries();
    // Tap-and-hold waits for the next tap.
    void ResetTapAndHold() { lastTapTime = kNever; }

    void Update() override;

protected:
    void AwakeSingleton() override;

private:
    static constexpr float kNever = std::numeric_limits<float>::max();
    static constexpr float kDragThresholdSqr = 0.0005f;
    static constexpr float kPinchThreshold = 0.05f;

    void Move(engine::Camera& camera);
    void Zoom(engine::Camera& camera);
    void ClampToBoundary(engine::Camera& camera);
    void SetZoom(engine::Camera& camera, float size) const;
    void Shift(engine::Vec2 delta);

    bool dragging = false, disableDragNextFrame = false;
    std::optional<engine::Vec3> previousPos;
    engine::Vec3 startPos;
    float lastTapTime = kNever;
    bool tapDownOnUI = false, isPinching = false;
};

} // namespace tf
