#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "framework/contextui/ContextUIConfig.h"
#include "framework/contextui/ContextUIController.h"
#include "framework/contextui/ContextUITemplates.h"
#include "framework/core/ScriptableInstance.h"
#include "framework/core/Singleton.h"
#include "framework/ui/UIBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tf::testing {

// A plain widget of 135 x 60 canvas units (67.5 x 30 view pixels, sizes the camera maps without
// rounding), whose whole rectangle is checked for overlap; DontOverlap as the template says.
inline engine::GameObject* MakeTestWidget(const char* name, bool dontOverlap) {
    auto* root = engine::GameObject::Create(name);
    auto* rect = root->AddComponent<engine::RectTransform>();
    rect->sizeDelta = {135, 60};
    auto* container = UIBuilder::Stretched("Container", root->GetTransform());
    auto* widget = root->AddComponent<ContextUI>();
    widget->Container = &container->GetGameObject();
    widget->OverlapRectCheck = rect;
    widget->DontOverlap = dontOverlap;
    return root;
}

// A headless 540 x 960 view, a camera 30 units tall (32 pixels a unit, the origin at the centre of
// the screen), the root canvas at half the phone resolution and a context widget controller with
// "label" and "badge" widgets (both avoid overlap) and the floating texts.
class ContextUITestScene : public ::testing::Test {
protected:
    static constexpr float kPixelsPerUnit = 32;

    explicit ContextUITestScene(engine::EngineConfig engineConfig = {})
        : engine(std::make_unique<engine::HeadlessBackend>(1.0 / 60.0, engine::Vec2{540, 960}),
                 engineConfig) {
        Singletons::ResetAllForTests();
        engine::Log::ClearCaptured();
        auto* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform().SetPosition({0, 0, -10});
        cam->AddComponent<engine::Camera>()->orthographicSize = 15;

        engine.templates.Register("label", [] { return MakeTestWidget("label", true); });
        engine.templates.Register("badge", [] { return MakeTestWidget("badge", true); });
        ContextUITemplates::Register(engine.templates);
        auto config = std::make_shared<ContextUIConfig>();
        config->map = ContextUITemplates::Entries();
        config->map.push_back({"label", "label"});
        config->map.push_back({"badge", "badge"});
        engine::GameObject::Create("registry")
            ->AddComponent<ScriptableInstance>(std::vector<std::shared_ptr<ConfigAsset>>{config});

        canvas = UIBuilder::RootCanvas();
        controller = engine::GameObject::Create("ContextUIController")->AddComponent<ContextUIController>();
    }
    ~ContextUITestScene() override { Singletons::ResetAllForTests(); }

    // A world object whose screen point is the given view pixel.
    engine::GameObject* ObjectAt(engine::Vec2 screen, const char* name = "unit") {
        auto* object = engine::GameObject::Create(name);
        object->GetTransform().SetPosition(
            {(screen.x - 270) / kPixelsPerUnit, (screen.y - 480) / kPixelsPerUnit, 0});
        return object;
    }

    engine::Engine engine;
    engine::Canvas* canvas = nullptr;
    ContextUIController* controller = nullptr;
};

} // namespace tf::testing
