/*
 * Follows BannerController's BannerHide flag each frame and moves the element when the wanted
 * state changes. Awake records the resting position, from which both the lifted and the restored
 * position are computed, so repeated lifts do not add up.
 */
#include "framework/ads/BannerVerticalOffset.h"

#include "engine/core/GameObject.h"
#include "engine/sdk/AdMediation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/ads/BannerController.h"

#include <algorithm>

namespace tf {

namespace {
// The desktop reports no density: a screen of 160 dots per inch, one pixel per point.
constexpr float kDotsPerPoint = 1;
} // namespace

float BannerVerticalOffset::BannerHeight(const engine::Component& element) {
    auto* canvas = element.GetGameObject().GetComponentInParent<engine::Canvas>();
    if (!canvas) return 0;
    engine::Canvas& root = canvas->RootCanvas();
    // The height is divided by this scale to turn pixels into canvas units: 100 pixels at scale 2
    // lift by 50 units. The lower bound prevents a division by zero.
    float scale = std::max(root.ScaleFactor(), 1e-3f);
    auto* rect = root.GetComponent<engine::RectTransform>();
    float screenWidth = rect ? rect->Size().x * scale : 0;
    return engine::AdMediation::AdaptiveBannerHeight(screenWidth) * kDotsPerPoint / scale;
}

void BannerVerticalOffset::Awake() {
    if (auto* rect = GetComponent<engine::RectTransform>()) startPosition = rect->AnchoredPosition();
}

void BannerVerticalOffset::Update() {
    BannerController* banner = BannerController::Instance();
    auto* rect = GetComponent<engine::RectTransform>();
    if (!BannerController::BannerLoaded() || !banner || !rect) return;
    bool wanted = !banner->BannerHide;
    if (wanted == lifted) return;
    lifted = wanted;
    rect->SetAnchoredPosition(lifted ? startPosition + engine::Vec2{0, BannerHeight(*this)} : startPosition);
}

} // namespace tf
