/*
 * On each update, decides first whether the widget's container shows and then whether the edge
 * indicator does. The indicator needs both a container that may show and an object outside the
 * view, so a camera highlight hides the two together. Its place is worked out in viewport space,
 * where the screen runs from 0 to 1.
 */
#include "framework/contextui/OutOfViewContextUI.h"

#include "engine/render/Camera.h"
#include "framework/camera/ICameraHighlight.h"
#include "framework/contextui/ContextUIController.h"

#include <cmath>

namespace tf {

void OutOfViewContextUI::Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject,
                               const ContextUIMap& entry) {
    ContextUI::Setup(attachedObject, pivotObject, entry);
    if (OutOfIndicatorPos) OutOfIndicatorPos->SetActive(false);
}

// Hidden while the camera highlight has the screen.
bool OutOfViewContextUI::ShowContainer() const {
    if (!IsAttached()) return false;
    ICameraHighlight* highlight = ICameraHighlight::Find();
    return !highlight || !highlight->IsAnimating();
}

void OutOfViewContextUI::UpdateContextUI() {
    ContextUI::UpdateContextUI();
    bool show = ShowContainer();
    // Acts only on a change; a container switched back on is placed at once, so that its position
    // is current.
    if (Container && Container->ActiveSelf() != show) {
        Container->SetActive(show);
        if (show) UpdatePositioning();
    }
    UpdateOutOfViewIndicator(show, false, 0.35f);
}

void OutOfViewContextUI::UpdateOutOfViewIndicator(bool showContainer, bool fadeOutCanvas, float magnitude) {
    engine::Camera* camera = ContextUIController::GameCamera();
    engine::Vec3 world;
    if (!camera || !FollowedPosition(world) || !OutOfIndicatorPos) return;
    engine::Vec3 v = camera->WorldToViewportPoint(world);
    // On the border counts as out of view.
    bool inView = v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1 && v.z > 0;
    bool active = showContainer && !inView;
    OutOfIndicatorPos->SetActive(active);
    if (!active) return;

    engine::Vec3 d{v.x - 0.5f, v.y - 0.5f, -0.5f};
    // The depth part alone is 0.5 long, so a magnitude of 0.35 shortens every offset. An object at
    // viewport (1.5, 0.5) has the offset (1, 0, -0.5), which shrinks to about 0.31 in x and puts
    // the indicator at 0.81 of the width.
    if (d.Length() > magnitude) d = d.Normalized() * magnitude;
    engine::Vec3 edge = camera->ViewportToScreenPoint({d.x + 0.5f, d.y + 0.5f, d.z + 0.5f});
    OutOfIndicatorPos->GetTransform().SetPosition({edge.x, edge.y, 0});
    if (OutOfIndicatorRot) {
        engine::Vec3 delta = GetTransform().Position() - OutOfIndicatorPos->GetTransform().Position();
        // The arctangent of a ratio covers only -90 to 90 degrees, so 180 is added for a negative
        // x: (-1, 1) gives -45 + 180 = 135. Two zeros are caught first, as 0 / 0 is not a number.
        float angle = delta.x == 0 && delta.y == 0 ? 0 : std::atan(delta.y / delta.x) * engine::kRadToDeg;
        if (delta.x < 0) angle += 180;
        OutOfIndicatorRot->GetTransform().SetLocalEulerAngles({0, 0, angle});
    }
    // When fading is asked for, alpha falls with the squared distance from the viewport's origin:
    // (1.5, 0.5) gives 1 - 2.5 / 5 = 0.5.
    if (FadeOutCanvas) FadeOutCanvas->alpha = fadeOutCanvas ? 1 - (v.x * v.x + v.y * v.y) / 5 : 1;
}

} // namespace tf
