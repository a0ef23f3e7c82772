#include "framework/camera/InputUtils.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UISystem.h"
#include "framework/camera/CameraController.h"

namespace tf::Utils {

void SetInputState(bool enabled) {
    if (auto* events = engine::EventSystem::Current()) events->SetEnabled(enabled);
    if (auto* camera = CameraController::Instance()) camera->SetDisableInputs(!enabled);
}

bool IsOnUI() {
    return IsOnUI(engine::Engine::Current().input.PointerPosition());
}

bool IsOnUI(engine::Vec2 screenPoint) {
    // Without a canvas there is no interface to hit; asking would create the system for nothing.
    auto* ui = engine::Engine::Current().FindSystem<engine::UISystem>();
    return ui && !ui->Raycast(screenPoint).empty();
}

} // namespace tf::Utils
