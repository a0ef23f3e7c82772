#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/sdk/Haptics.h"
#include "engine/storage/ScratchFolder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "framework/audio/AudioConfig.h"
#include "framework/audio/AudioController.h"
#include "framework/camera/CameraController.h"
#include "framework/core/PrefabConfig.h"
#include "framework/core/ScriptableInstance.h"
#include "framework/core/Singleton.h"
#include "framework/visuals/IconController.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tf::testing {

// A headless 540 x 960 screen with the game camera (orthographic size 10 at z = -10, 48 pixels a world
// unit) under its controller, a canvas, an event system, the framework's icon template under
// "icon_prefab", and a "pop" sound long enough to still play when a test looks.
class VisualsTestScene : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;
    static constexpr engine::Vec2 kScreen{540, 960};

    VisualsTestScene() {
        Singletons::ResetAllForTests();
        engine::EngineConfig config;
        config.seed = 11;
        config.dataDir = folder.path;
        config.resourcesDir = TICKFORGE_TEST_RESOURCES;
        engine = std::make_unique<engine::Engine>(std::make_unique<engine::HeadlessBackend>(), config);

        auto prefabs = std::make_shared<PrefabConfig>();
        prefabs->prefabs = {{IconController::kTemplateId, {IconController::kTemplateId}}};
        auto audio = std::make_shared<AudioConfig>();
        audio->AudioClips = {{"pop",
                              {std::make_shared<engine::AudioClip>(
                                  "pop", std::vector<float>(10 * engine::AudioClip::kSampleRate))}}};
        engine::GameObject::Create("registry")
            ->AddComponent<ScriptableInstance>(std::vector<std::shared_ptr<ConfigAsset>>{prefabs, audio});
        engine->templates.Register(IconController::kTemplateId, IconController::Build);
        engine::GameObject::Create("audio")->AddComponent<AudioController>();

        auto* rig = engine::GameObject::Create("Camera Rig");
        camera = rig->AddComponent<engine::Camera>();
        camera->orthographicSize = 10;
        rig->GetTransform().SetPosition({0, 0, -10});
        controller = rig->AddComponent<CameraController>();
        controller->worldBoundary = {0, 0, 1000, 1000};

        canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
        events = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        engine->Step();
    }
    ~VisualsTestScene() override {
        engine.reset();
        Singletons::ResetAllForTests();
    }

    // An interface element of the canvas at a view point.
    engine::Transform& Element(const std::string& name, engine::Vec2 at) {
        auto* object = engine::GameObject::Create(name);
        object->AddComponent<engine::RectTransform>();
        object->GetTransform().SetParent(&canvas->GetTransform(), false);
        object->GetTransform().SetPosition({at.x, at.y, 0});
        return object->GetTransform();
    }
    void Seconds(float s) { engine->Step(static_cast<int>(s / kFrame + 0.5f)); }

    engine::ScratchFolder folder;
    std::unique_ptr<engine::Engine> engine;
    engine::Camera* camera = nullptr;
    CameraController* controller = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::EventSystem* events = nullptr;
};

} // namespace tf::testing
