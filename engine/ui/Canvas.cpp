/*
 * Registers canvases with the UI system and sizes root ones so that their scaled rectangle covers
 * the screen. Nesting is found by walking up the parents on each call, so nothing cached goes
 * stale when a canvas is moved.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Context.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <cmath>

namespace tf::engine {

void Canvas::Awake() {
    // FitToScreen returns early without a RectTransform, so it is added first.
    if (!GetComponent<RectTransform>()) GetGameObject().AddComponent<RectTransform>();
    Context::Current().System<UISystem>().Add(*this);
    if (IsRootCanvas()) FitToScreen();
}

bool Canvas::IsRootCanvas() const {
    for (Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (t->GetGameObject().GetComponent<Canvas>()) return false;
    return true;
}

Canvas& Canvas::RootCanvas() {
    Canvas* root = this;
    for (Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (auto* c = t->GetGameObject().GetComponent<Canvas>()) root = c;
    return *root;
}

float Canvas::ComputeScaleFactor() const {
    Vec2 screen = Context::Current().Get<Screen>().ScreenSize();
    // Keeps log2 away from zero and negative ratios, and FitToScreen from dividing by a zero
    // scale.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    float byWidth = std::log2(screen.x / referenceResolution.x);
    float byHeight = std::log2(screen.y / referenceResolution.y);
    // With a 1080x1920 reference, a 2160x1920 screen and a match of 0.5, the logs are 1 and 0,
    // giving 2^0.5, about 1.41.
    return std::exp2(Lerp(byWidth, byHeight, Clamp01(matchWidthOrHeight)));
}

float Canvas::ScaleFactor() {
    Canvas& root = RootCanvas();
    return root.ComputeScaleFactor();
}

void Canvas::FitToScreen() {
    auto* rect = GetComponent<RectTransform>();
    if (!rect || !IsRootCanvas()) return;
    float scale = ComputeScaleFactor();
    Vec2 screen = Context::Current().Get<Screen>().ScreenSize();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
    // Multiplied by the scale set below, this gives back the screen size.
    rect->sizeDelta = screen / scale;
    Transform& t = GetTransform();
    t.SetPosition({screen.x / 2, screen.y / 2, 0});
    t.SetRotation({});
    t.SetLocalScale({scale, scale, scale});
}

} // namespace tf::engine
