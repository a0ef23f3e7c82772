#pragma once

#include "engine/core/GameObject.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/camera/CameraController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tf::testing {

// A headless 540 x 960 screen with the game camera (orthographic size 10, so 48 pixels a world unit)
// under its controller at the origin, and an interface strip over the bottom 100 pixels. The
// controller's events are written down in order. Pointers are scripted in view pixels.
class CameraTestScene : public ::testing::Test {
protected:
    static constexpr float kPixelsPerUnit = 48;
    static constexpr engine::Vec2 kCentre{270, 480};
    static constexpr engine::Vec2 kOnStrip{270, 50};

    CameraTestScene() {
        auto* rig = engine::GameObject::Create("Camera Rig");
        camera = rig->AddComponent<engine::Camera>();
        camera->orthographicSize = 10;
        rig->GetTransform().SetPosition({0, 0, -10});
        controller = rig->AddComponent<CameraController>();
        controller->worldBoundary = {0, 0, 1000, 1000};
        controller->onTapDown.Add([this] { log.push_back("tapDown"); });
        controller->onTapUp.Add([this] { log.push_back("tapUp"); });
        controller->onTapHoldDown.Add([this] { log.push_back("tapHold"); });
        controller->onDrag.Add([this] { log.push_back("drag"); });
        controller->onDragEnd.Add([this] { log.push_back("dragEnd"); });

        auto* canvasObject = engine::GameObject::Create("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
        strip = engine::GameObject::Create("Strip");
        strip->AddComponent<engine::RectTransform>();
        strip->GetTransform().SetParent(&canvasObject->GetTransform(), false);
        // Canvas units are twice the view's pixels on this screen.
        strip->GetComponent<engine::RectTransform>()->Place({0.5f, 0}, {1080, 200});
        strip->AddComponent<engine::Image>();
        events = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        engine.Step(); // lays the interface out
    }

    void Press(engine::Vec2 p, int finger = 0) {
        engine.input.QueuePress(p, finger);
        engine.Step();
    }
    void MoveTo(engine::Vec2 p, int finger = 0) {
        engine.input.QueueMove(p, finger);
        engine.Step();
    }
    void Release(engine::Vec2 p, int finger = 0) {
        engine.input.QueueRelease(p, finger);
        engine.Step();
    }

    engine::Vec3 RigPosition() const { return controller->GetTransform().Position(); }
    // The ground point under a view pixel, as the camera sees it now.
    engine::Vec2 GroundUnder(engine::Vec2 p) const { return camera->ScreenToWorldPoint({p.x, p.y, 0}).XY(); }

    engine::Engine engine{std::make_unique<engine::HeadlessBackend>(1.0 / 60.0, engine::Vec2{540, 960})};
    engine::Camera* camera = nullptr;
    CameraController* controller = nullptr;
    engine::EventSystem* events = nullptr;
    engine::GameObject* strip = nullptr;
    std::vector<std::string> log;
};

} // namespace tf::testing
