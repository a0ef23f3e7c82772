/*
 * Gives panel tests a small running engine without a window and the means to act as a player. The
 * constructor builds engine, camera, canvas and event system in that order; Seconds lets time
 * pass, and Tap and Click queue pointer input and step the engine so that it takes effect. Time
 * moves only through such steps, so frame counts are exact.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/sdk/Haptics.h"
#include "engine/storage/ScratchFolder.h"
#include "engine/ui/EventSystem.h"
#include "framework/core/Singleton.h"
#include "framework/ui/UIBuilder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace tf::testing {

// A headless 540 x 960 scene with its own data folder, the shipped resources, a camera, the root
// canvas and its event system; pointers are scripted in view pixels.
class PanelTestScene : public ::testing::Test {
protected:
    static constexpr int kFramesPerSecond = 60;

    PanelTestScene()
        : engine(std::make_unique<engine::HeadlessBackend>(1.0 / kFramesPerSecond, engine::Vec2{540, 960}),
                 engine::EngineConfig{
                     .seed = 3, .dataDir = dataDir.path, .resourcesDir = TICKFORGE_TEST_RESOURCES}) {
        Singletons::ResetAllForTests();
        engine::Log::ClearCaptured();
        auto* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform().SetPosition({0, 0, -10});
        cam->AddComponent<engine::Camera>()->orthographicSize = 15;
        canvas = UIBuilder::RootCanvas();
        events = engine::EventSystem::Current();
    }
    // Runs before the members are destroyed, so the singletons are reset while the engine still
    // exists.
    ~PanelTestScene() override { Singletons::ResetAllForTests(); }

    // Rounds to the nearest whole frame: 0.55 s gives 33 frames and 0.42 s gives 25.
    void Seconds(float s) { engine.Step(static_cast<int>(s * kFramesPerSecond + 0.5f)); }

    static engine::Vec2 CentreOf(const engine::Component& c) {
        return c.GetComponent<engine::RectTransform>()->WorldRect().Center();
    }
    // Press and release fall in different frames, so each tap also moves time on by two frames.
    void Tap(engine::Vec2 at) {
        engine.input.QueuePress(at);
        engine.Step();
        engine.input.QueueRelease(at);
        engine.Step();
    }
    void Click(const engine::Component& button) { Tap(CentreOf(button)); }

    // Must stay above the engine, whose configuration reads the path during construction.
    engine::ScratchFolder dataDir;
    engine::Engine engine;
    engine::Canvas* canvas = nullptr;
    engine::EventSystem* events = nullptr;
};

} // namespace tf::testing
