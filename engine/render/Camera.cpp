#include "engine/render/Camera.h"

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"

#include <vector>

namespace tf::engine {

namespace {

// The running engine's cameras switched on, in the order they came on. Asked for by hits, floating
// texts and touches many times a frame, so it is kept instead of searching the scene. Held by handle:
// a world torn down without hooks leaves only empty entries.
struct LiveCameraList {
    std::vector<Ref<Camera>> cameras;
};

std::vector<Ref<Camera>>& LiveCameras() {
    return Context::Current().Owned<LiveCameraList>().cameras;
}

} // namespace

void Camera::OnEnable() {
    LiveCameras().emplace_back(this);
}

void Camera::OnDisable() {
    std::erase_if(LiveCameras(), [this](const Ref<Camera>& c) { return !c || c.Get() == this; });
}

Camera* Camera::Main() {
    Camera* first = nullptr;
    for (auto& ref : LiveCameras()) {
        Camera* c = ref.Get();
        if (!c) continue;
        if (c->GetGameObject().CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

Vec2 Camera::ScreenSize() const {
    return Context::Current().Get<Screen>().ScreenSize();
}

float Camera::Aspect() const {
    Vec2 s = ScreenSize();
    return s.y > 0 ? s.x / s.y : 9.0f / 16.0f;
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Transform& t = GetTransform();
    Vec3 local = t.Rotation().Inverse() * (world - t.Position());
    float halfH = orthographicSize;
    float halfW = orthographicSize * Aspect();
    return {local.x / (2 * halfW) + 0.5f, local.y / (2 * halfH) + 0.5f, local.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
    const Transform& t = GetTransform();
    float halfH = orthographicSize;
    float halfW = orthographicSize * Aspect();
    Vec3 local{(v.x - 0.5f) * 2 * halfW, (v.y - 0.5f) * 2 * halfH, v.z};
    return t.Position() + t.Rotation() * local;
}

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
    Vec2 size = ScreenSize();
    return {size.x > 0 ? s.x / size.x : 0, size.y > 0 ? s.y / size.y : 0, s.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 v) const {
    Vec2 size = ScreenSize();
    return {v.x * size.x, v.y * size.y, v.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    Vec3 origin = ScreenToWorldPoint({screen.x, screen.y, nearClip});
    return {origin, GetTransform().Forward()};
}

} // namespace tf::engine
