#pragma once

#include "engine/core/GameObject.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>

namespace tf::testing {

// A headless 540 x 960 screen with a root canvas of the phone reference 1080 x 1920 (scale 0.5) and
// an event system; pointers are scripted in view pixels.
class UITestScene : public ::testing::Test {
protected:
    UITestScene() {
        auto* root = engine::GameObject::Create("Canvas");
        root->SetTag("Canvas");
        canvas = root->AddComponent<engine::Canvas>();
        events = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }

    // An element of the given size (canvas units) centred at an offset from the parent's centre.
    engine::RectTransform* Element(const std::string& name, engine::Vec2 at, engine::Vec2 size,
                                   engine::Transform* parent = nullptr) {
        auto* object = engine::GameObject::Create(name);
        auto* rect = object->AddComponent<engine::RectTransform>();
        object->GetTransform().SetParent(parent ? parent : &canvas->GetTransform(), false);
        rect->Place({0.5f, 0.5f}, size, at);
        return rect;
    }

    engine::Image* Panel(const std::string& name, engine::Vec2 at, engine::Vec2 size,
                         engine::Transform* parent = nullptr) {
        return Element(name, at, size, parent)->GetGameObject().AddComponent<engine::Image>();
    }

    // A button with its image, counting its clicks.
    engine::Button* MakeButton(const std::string& name, engine::Vec2 at, engine::Vec2 size, int& clicks,
                               engine::Transform* parent = nullptr) {
        auto* image = Panel(name, at, size, parent);
        auto* button = image->GetGameObject().AddComponent<engine::Button>();
        button->onClick.Add([&clicks] { ++clicks; });
        return button;
    }

    // The view pixel at the centre of an element.
    static engine::Vec2 CentreOf(engine::Component& c) {
        return c.GetComponent<engine::RectTransform>()->WorldRect().Center();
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
    void Tap(engine::Vec2 p, int finger = 0) {
        Press(p, finger);
        Release(p, finger);
    }

    engine::Engine engine{std::make_unique<engine::HeadlessBackend>(1.0 / 60.0, engine::Vec2{540, 960})};
    engine::Canvas* canvas = nullptr;
    engine::EventSystem* events = nullptr;
};

} // namespace tf::testing
