/*
 * Draws context widgets with SDL's offscreen software backend and compares pixels of the captured
 * frame with the rectangles the widgets report. The fixture builds the engine on that backend,
 * then the camera, the widget templates, the config that maps widget ids to them, the root canvas
 * and last the controller. The test places discs in the world, hangs widgets on them through the
 * controller, steps the engine and then reads the picture. Widget rectangles are in view pixels
 * with y upwards, while picture rows run downwards, so pixel reads go through one helper that
 * flips them.
 */
#include "engine/platform/sdl/SdlBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "framework/contextui/ContextUIController.h"
#include "framework/contextui/ContextUITemplates.h"
#include "framework/contextui/FloatingText.h"
#include "framework/contextui/FloatingTextContextUI.h"
#include "framework/core/ScriptableInstance.h"
#include "framework/core/Singleton.h"
#include "framework/ui/UIBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

using namespace tf;
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr Color kBackground = Color::Hex(0x1E2430);
constexpr Color kPlayer = Color::Hex(0x2BB3A3);
constexpr Color kOpponent = Color::Hex(0xD2464B);

// Compares channel by channel and leaves alpha out. The tolerance of 0.1 is about 25 steps of 255,
// while the player fill and the background differ by 143 steps in green, so the two cannot be
// mixed up.
bool Near(Color a, Color b, float tolerance = 0.1f) {
    return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance &&
           std::abs(a.b - b.b) < tolerance;
}

engine::PicturePtr Disc(Color c) {
    engine::Picture p(64, 64, 64);
    engine::Painter(p).FillCircle({32, 32}, 30, c);
    return std::make_shared<const engine::Picture>(std::move(p));
}

// Hit-point bars over units, cost labels over holders and floating texts, drawn over the world on
// SDL's offscreen driver in software. Plain ContextUI widgets carry the looks; the game's widget
// classes take their place in the game.
class ContextUIRenderTest : public ::testing::Test {
protected:
    // An ASSERT here ends SetUp early, but TearDown still runs; resetting an engine that was never
    // made does nothing.
    void SetUp() override {
        Singletons::ResetAllForTests();
        auto made = engine::SdlBackend::Create(engine::SdlBackendOptions::Offscreen());
        ASSERT_NE(made, nullptr);
        // The raw pointer is taken before ownership moves into the engine. It stays valid just as
        // long as the engine lives.
        backend = made.get();
        engine = std::make_unique<engine::Engine>(std::move(made));
        auto* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform().SetPosition({0, 0, -10});
        camera = cam->AddComponent<engine::Camera>();
        // Half the view height: the camera shows 30 units, which at 32 pixels a unit makes 960
        // pixels.
        camera->orthographicSize = 15;
        camera->backgroundColor = kBackground;

        ContextUITemplates::Register(engine->templates);
        engine->templates.Register("hp_bar_player", [] { return Bar(kPlayer); });
        engine->templates.Register("hp_bar_opponent", [] { return Bar(kOpponent); });
        engine->templates.Register("holder_cost", [] {
            auto parts = ContextUITemplates::BuildCostLabel();
            auto* widget = parts.root->AddComponent<ContextUI>();
            widget->Container = parts.container;
            widget->OverlapRectCheck = parts.overlapRect;
            return parts.root;
        });
        // Widgets are asked for by id and the config leads from the id to a template, so an added
        // widget needs both a template registration and an entry here. The two names happen to be
        // equal for these three.
        auto config = std::make_shared<ContextUIConfig>();
        config->map = ContextUITemplates::Entries();
        config->map.push_back({"hp_bar_player", "hp_bar_player"});
        config->map.push_back({"hp_bar_opponent", "hp_bar_opponent"});
        config->map.push_back({"holder_cost", "holder_cost"});
        GameObject::Create("registry")
            ->AddComponent<ScriptableInstance>(std::vector<std::shared_ptr<ConfigAsset>>{config});
        UIBuilder::RootCanvas();
        controller = GameObject::Create("ContextUIController")->AddComponent<ContextUIController>();
    }
    void TearDown() override {
        // The engine goes before the singletons are cleared, and takes the backend it owns with
        // it.
        engine.reset();
        Singletons::ResetAllForTests();
    }

    static GameObject* Bar(Color fill) {
        auto parts = ContextUITemplates::BuildHPBar(fill);
        auto* widget = parts.root->AddComponent<ContextUI>();
        widget->Container = parts.container;
        widget->OverlapRectCheck = parts.overlapRect;
        return parts.root;
    }

    GameObject* Unit(Vec3 at, Color side) {
        auto* unit = GameObject::Create("unit");
        unit->GetTransform().SetPosition(at);
        auto* sprite = unit->AddComponent<engine::SpriteRenderer>();
        sprite->sprite = Disc(side);
        return unit;
    }
    // The id has to name one of the bar templates, because the Image called "Fill" is used without
    // a further check. The offset changes after AddContext has set the widget up, so Refresh
    // follows it.
    ContextUI* BarOver(GameObject* unit, const char* id, float hp) {
        ContextUI* bar = controller->AddContext(unit, nullptr, id, true);
        bar->offset = {0, 0.8f, 0};
        bar->Refresh();
        Fill(*bar)->fillAmount = hp;
        return bar;
    }
    // Finds the coloured part by its object name, since a bar can hold several images; gives
    // nullptr when none has that name.
    static engine::Image* Fill(ContextUI& bar) {
        for (auto* image : bar.GetGameObject().GetComponentsInChildren<engine::Image>())
            if (image->GetGameObject().Name() == "Fill") return image;
        return nullptr;
    }
    // Flips y and cuts fractions off: in a picture 960 pixels high, view height 633.6 becomes row
    // 959 - 633.6, read as 325.
    Color At(const engine::Picture& shot, Vec2 view) const {
        return shot.At(static_cast<int>(view.x), static_cast<int>(shot.Height() - 1 - view.y)).ToColor();
    }

    engine::SdlBackend* backend = nullptr;
    std::unique_ptr<engine::Engine> engine;
    engine::Camera* camera = nullptr;
    ContextUIController* controller = nullptr;
};

TEST_F(ContextUIRenderTest, BarsLabelsAndTextsDrawOverTheirObjects) {
    ContextUI* full = BarOver(Unit({-4, 4, 0}, kPlayer), "hp_bar_player", 1);
    ContextUI* hurt = BarOver(Unit({0, 4, 0}, kPlayer), "hp_bar_player", 0.3f);
    BarOver(Unit({4, 4, 0}, kOpponent), "hp_bar_opponent", 0.65f);
    BarOver(Unit({-2, 9, 0}, kOpponent), "hp_bar_opponent", 0.9f);
    const char* costs[] = {"50", "20", "20"};
    for (int i = 0; i < 3; ++i) {
        auto* holder = GameObject::Create("holder");
        // The three holders stand at x = -5, 0 and 5.
        holder->GetTransform().SetPosition({-5.0f + 5.0f * i, -9, 0});
        auto* sprite = holder->AddComponent<engine::SpriteRenderer>();
        sprite->sprite = Disc(Color::Hex(0xC9A227));
        ContextUI* cost = controller->AddContext(holder, nullptr, "holder_cost", true);
        cost->GetGameObject().GetComponentsInChildren<engine::Text>()[0]->text = costs[i];
        // A negative offset puts the label 0.4 units, 12.8 pixels, below the holder's centre.
        cost->offset = {0, -0.4f, 0};
        cost->Refresh();
    }
    for (auto* text :
         {Utils::DisplayFloatingText("+13", {-4, -3, 0}, ContextUITemplates::kFloatingTextDamage),
          Utils::DisplayFloatingText("+120", {0, -3, 0}, ContextUITemplates::kFloatingTextHP),
          Utils::DisplayFloatingText("Not enough!", {2.5f, -6.5f, 0}, ContextUITemplates::kFloatingText)})
        text->AnimationTime = 0; // still, for the picture

    engine->Step(2);
    // The file is there to be looked at; the checks below read the separate capture.
    ASSERT_TRUE(
        backend->SaveScreenshot(std::filesystem::path(TICKFORGE_TEST_BINARY_DIR) / "ui-context-widgets.png"));
    engine::Picture shot = backend->Capture();

    // The rectangle spans the whole bar whatever its fill amount. That is why the hurt bar is
    // expected to show the player colour near its left end and not near its right end. The 3
    // pixels inwards keep the samples off the edges.
    engine::Rect fullBar = Fill(*full)->GetRectTransform().WorldRect();
    engine::Rect hurtBar = Fill(*hurt)->GetRectTransform().WorldRect();
    EXPECT_TRUE(Near(At(shot, {fullBar.Max().x - 3, fullBar.Center().y}), kPlayer))
        << "a full bar to its end";
    EXPECT_TRUE(Near(At(shot, {hurtBar.x + 3, hurtBar.Center().y}), kPlayer));
    EXPECT_FALSE(Near(At(shot, {hurtBar.Max().x - 3, hurtBar.Center().y}), kPlayer)) << "30 % filled";
    // The bar sits above the unit: 0.8 units, 25.6 pixels.
    Vec3 unitScreen = camera->WorldToScreenPoint({-4, 4, 0});
    // The unit at y = 4 appears at 480 + 4 * 32 = 608, so the bar's centre is expected at 633.6,
    // give or take half a pixel.
    EXPECT_NEAR(fullBar.Center().y, unitScreen.y + 25.6f, 0.5f);
    EXPECT_NEAR(fullBar.Center().x, unitScreen.x, 0.5f);
}

} // namespace
