/*
 * Checks the small panels that float at spawner and multiplier gears on a board. A test changes a
 * gear's fields or the scene's flags by hand, steps the engine, and reads the texts, colours,
 * scales and visibility that the panel took from them in that frame. A spawned unit is the
 * exception: its event reaches the panel at once, without a step. The fixture sets up the camera,
 * the widget templates and the widget controller first, since a gear's panel is attached during
 * the frames that follow its creation.
 */
#include "game/gears/BoardTestScene.h"

#include "engine/render/Camera.h"
#include "framework/contextui/ContextUIAttacher.h"
#include "framework/contextui/ContextUIController.h"
#include "framework/core/ScriptableInstance.h"
#include "framework/ui/UIBuilder.h"
#include "game/config/GameConfig.h"
#include "game/gears/MultiplierGearController.h"
#include "game/gears/SpawnerGearController.h"
#include "game/hud/GearInfoContextUI.h"
#include "game/hud/GearMultInfoContextUI.h"
#include "game/hud/MatchInterface.h"

#include <memory>
#include <string>
#include <vector>

using namespace tf;

namespace {

// A player's board under a camera, with the scene's context widgets built from the match interface's
// templates. The fake combat scene switches combat, sudden death, overlays and panels by hand.
class GearPanelsTest : public tf::testing::BoardTestScene {
protected:
    GearPanelsTest() : board(MakeBoard()) {
        auto* eye = engine::GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->GetTransform().SetPosition({0, 0, -10});
        eye->AddComponent<engine::Camera>()->orthographicSize = 15;
        RegisterMatchInterface(engine.templates);
        auto config = std::make_shared<ContextUIConfig>();
        config->map = MatchInterfaceContextEntries();
        engine::GameObject::Create("registry")
            ->AddComponent<ScriptableInstance>(std::vector<std::shared_ptr<ConfigAsset>>{config});
        UIBuilder::RootCanvas();
        engine::GameObject::Create("ContextUIController")->AddComponent<ContextUIController>();
        // Parks the ticking gear in a corner. It starts on a random inner cell, where it could
        // occupy (3, 2) or touch the gears under test, which would push a gear elsewhere or change
        // the multiplier's warning.
        PlaceTicker(board, 0, 0);
        engine.Step(2);
    }

    // Finds the widget through the gear's attacher, so the gear needs a frame or two after its
    // creation before this is called. The extra template keywords are required because the gear's
    // type is a template parameter.
    template <class Widget, class Gear>
    static Widget& PanelOf(Gear& gear) {
        auto* widget =
            gear.template GetComponent<ContextUIAttacher>()->template GetAttachedContextUI<Widget>();
        EXPECT_NE(widget, nullptr);
        return *widget;
    }
    // Also false when a parent is inactive, so a part of a hidden panel does not count as shown.
    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object && object->ActiveInHierarchy();
    }

    // A soldier spawner (threshold 10) away from the ticking gear, its panel settled.
    SpawnerGearController& Spawner(int x = 4, int y = 3) {
        auto& gear = Put<SpawnerGearController>(board, "spawner_gear_soldier", x, y);
        engine.Step(2);
        return gear;
    }

    UserBoardController& board;
};

TEST_F(GearPanelsTest, SpawnerPanelShowsTheLevelAndTheUnitsPerSecondOfItsPower) {
    struct Case {
        const char* unit;
        int level;
        float power;
        const char* levelText;
        const char* rateText;
    };
    // Power per turn of the ticking gear, over the unit's threshold, times the 1.6 s of a turn.
    const Case cases[] = {
        {"soldier", 0, 5, "1", "0.80/s"},
        {"soldier", 2, 10, "3", "1.60/s"},
        {"archer", 1, 3, "2", "0.40/s"},
    };
    int x = 2;
    for (const Case& c : cases) {
        auto& gear = Put<SpawnerGearController>(board, std::string("spawner_gear_") + c.unit, x++, 3);
        engine.Step(2);
        gear.Level = c.level;
        gear.TotalTickPower = c.power;
        engine.Step();
        auto& panel = PanelOf<GearInfoContextUI>(gear);
        EXPECT_TRUE(Shown(panel.LevelContainer)) << c.unit;
        EXPECT_EQ(panel.LevelText->text, c.levelText);
        EXPECT_TRUE(Shown(panel.SpawnRateContainer));
        EXPECT_EQ(panel.SpawnRateText->text, c.rateText);
        EXPECT_FALSE(Shown(panel.SpawnPercentageContainer)) << "no progress on the boards";
    }
}

// White has full green and full red, so each flash is recognised by the other channel being low.
// The panel compares the power with the one it showed before, which is why the fall from 5 to 2
// turns red although power remains.
TEST_F(GearPanelsTest, RateFlashesGreenWhenThePowerRisesAndRedWhenItFallsThenSettles) {
    auto& gear = Spawner();
    auto& panel = PanelOf<GearInfoContextUI>(gear);
    engine::Text& text = *panel.SpawnRateText;
    engine::Transform& container = panel.SpawnRateContainer->GetTransform();

    gear.TotalTickPower = 5;
    engine.Step();
    EXPECT_GT(text.color.g, 0.99f);
    EXPECT_LT(text.color.r, 0.5f) << "green: the power rose";
    EXPECT_GT(container.LocalScale().x, 1.2f) << "the rate pops";
    engine.Step(8);
    EXPECT_NEAR(container.LocalScale().x, 1, 1e-4f);

    gear.TotalTickPower = 2;
    engine.Step();
    EXPECT_GT(text.color.r, 0.99f);
    EXPECT_LT(text.color.g, 0.5f) << "red: the power fell";
    EXPECT_EQ(text.text, "0.32/s");

    engine.Step(40);
    EXPECT_GT(text.color.g, 0.99f);
    EXPECT_GT(text.color.b, 0.99f) << "back to white";
    engine.Step();
    EXPECT_NEAR(container.LocalScale().x, 1, 1e-4f) << "an unchanged power does not pop again";
}

TEST_F(GearPanelsTest, RateIsHiddenWithoutPowerOrOffTheBoard) {
    auto& gear = Spawner();
    auto& panel = PanelOf<GearInfoContextUI>(gear);
    gear.TotalTickPower = 0;
    engine.Step();
    EXPECT_FALSE(Shown(panel.SpawnRateContainer)) << "no power reaches it";
    EXPECT_TRUE(Shown(panel.LevelContainer));

    gear.TotalTickPower = 4;
    engine.Step();
    ASSERT_TRUE(Shown(panel.SpawnRateContainer));
    board.RemoveFromGrid(gear); // lifted by the player
    // Written again so that the gear has power whatever the removal did to it; the missing cell is
    // then the only reason for hiding the rate.
    gear.TotalTickPower = 4;
    engine.Step();
    EXPECT_FALSE(Shown(panel.SpawnRateContainer)) << "lifted off its cell";

    // Put back with the same power: shown again, and flashed, since leaving forgot the old power.
    board.Data.Set(4, 3, &gear);
    gear.TotalTickPower = 4;
    engine.Step();
    EXPECT_TRUE(Shown(panel.SpawnRateContainer));
    EXPECT_GT(panel.SpawnRateContainer->GetTransform().LocalScale().x, 1.2f);
}

// Progress is Stacks over the soldier's threshold of 10: 4 gives 40%, and 4.99 gives 49.9, cut to
// 49%. Combat swaps the level and rate for the progress, and sudden death hides all three.
TEST_F(GearPanelsTest, InCombatThePanelShowsTheProgressUntilSuddenDeath) {
    auto& gear = Spawner();
    auto& panel = PanelOf<GearInfoContextUI>(gear);
    scene.combat = true;
    gear.Stacks = 4;
    engine.Step();
    EXPECT_FALSE(Shown(panel.SpawnRateContainer));
    EXPECT_FALSE(Shown(panel.LevelContainer));
    ASSERT_TRUE(Shown(panel.SpawnPercentageContainer));
    EXPECT_EQ(panel.SpawnPercentageText->text, "40%");
    EXPECT_FLOAT_EQ(panel.percSlider->Value(), 0.4f);

    gear.Stacks = 4.99f;
    engine.Step();
    EXPECT_EQ(panel.SpawnPercentageText->text, "49%") << "truncated, not rounded";

    scene.suddenDeath = true;
    engine.Step();
    EXPECT_FALSE(Shown(panel.SpawnPercentageContainer));
    EXPECT_FALSE(Shown(panel.SpawnRateContainer));
    EXPECT_FALSE(Shown(panel.LevelContainer));
}

// The scale is the first zoom over the camera's size, at most 1: 15 / 25 = 0.6, while 15 / 10 =
// 1.5 is held at 1. Starting with the widest view also shows that the panel grows back.
TEST_F(GearPanelsTest, SpawnerPanelShrinksWithTheBoardWhenTheCameraZoomsOut) {
    GameConfig::Get().CameraModeZooms = {15, 25};
    auto& panel = PanelOf<GearInfoContextUI>(Spawner());
    auto* camera = engine::Camera::Main();
    for (auto [size, scale] : {std::pair{25.0f, 0.6f}, {10.0f, 1.0f}, {15.0f, 1.0f}}) {
        camera->orthographicSize = size;
        engine.Step();
        EXPECT_FLOAT_EQ(panel.GetTransform().LocalScale().x, scale) << "camera size " << size;
    }
}

// The event itself writes 100%, before the next frame. The panel then keeps it while Stacks stays
// at 2, which would otherwise read 20%, and returns to the real progress as soon as the value
// changes to 3.
TEST_F(GearPanelsTest, ASpawnedUnitFillsTheBarAndFlashesFullUntilTheProgressMovesOn) {
    auto& gear = Spawner();
    auto& panel = PanelOf<GearInfoContextUI>(gear);
    scene.combat = true;
    gear.Stacks = 2;
    engine.Step();
    gear.onSpawnUnit.Raise();
    EXPECT_EQ(panel.SpawnPercentageText->text, "100%");
    EXPECT_FLOAT_EQ(panel.percSlider->Value(), 1);
    EXPECT_EQ(panel.SpawnPercentageText->color, (engine::Color{0, 1, 0, 1}));
    engine.Step();
    EXPECT_EQ(panel.SpawnPercentageText->text, "100%") << "held while the progress stands";
    EXPECT_GT(panel.SpawnPercentageContainer->GetTransform().LocalScale().x, 1.2f);

    gear.Stacks = 3;
    engine.Step();
    EXPECT_EQ(panel.SpawnPercentageText->text, "30%");
    EXPECT_FLOAT_EQ(panel.percSlider->Value(), 0.3f);
}

// The panel object outlives its detachment, so a subscription left behind would write a former
// gear's progress into it. Attaching again must subscribe at once, since no frame passes before
// the second event.
TEST_F(GearPanelsTest, APooledPanelNoLongerHearsItsGear) {
    auto& gear = Spawner();
    auto& panel = PanelOf<GearInfoContextUI>(gear);
    scene.combat = true;
    engine.Step();
    auto* attacher = gear.GetComponent<ContextUIAttacher>();
    attacher->DeattachContextUI();
    std::string shown = panel.SpawnPercentageText->text;
    gear.onSpawnUnit.Raise();
    EXPECT_EQ(panel.SpawnPercentageText->text, shown);
    attacher->AttachContextUI();
    gear.onSpawnUnit.Raise();
    EXPECT_EQ(panel.SpawnPercentageText->text, "100%") << "heard again once attached";
}

// An open panel or an ordinary overlay hides both kinds of widget. A held overlay does not hide
// them by itself, but neither does it keep them visible when a panel is open.
TEST_F(GearPanelsTest, PanelsGiveWayToOpenPanelsAndToOverlaysButNotToTheHeldTurnBanner) {
    auto& spawner = Spawner();
    auto& multiplier = Put<MultiplierGearController>(board, "multiplier_gear_1", 5, 0);
    engine.Step(2);
    auto& spawnerPanel = PanelOf<GearInfoContextUI>(spawner);
    auto& multiplierPanel = PanelOf<GearMultInfoContextUI>(multiplier);
    struct Case {
        bool panel, overlay, heldOverlay, shown;
    };
    const Case cases[] = {
        {false, false, false, true}, {false, false, true, true}, {false, true, false, false},
        {true, false, false, false}, {true, false, true, false},
    };
    for (const Case& c : cases) {
        scene.panel = c.panel;
        scene.overlay = c.overlay;
        scene.heldOverlay = c.heldOverlay;
        engine.Step();
        EXPECT_EQ(spawnerPanel.IsVisible(), c.shown) << c.panel << c.overlay << c.heldOverlay;
        EXPECT_EQ(multiplierPanel.IsVisible(), c.shown) << c.panel << c.overlay << c.heldOverlay;
    }
}

// The ticking gear in the far corner is on the board throughout, so the warning depends on contact
// and not on the number of gears. (3, 3) shares an edge with (3, 2) and clears it; (4, 3) meets it
// at a corner and does not.
TEST_F(GearPanelsTest, MultiplierWarnsWhileItTouchesNoOtherGear) {
    auto& multiplier = Put<MultiplierGearController>(board, "multiplier_gear_1", 3, 2);
    engine.Step(2);
    auto& panel = PanelOf<GearMultInfoContextUI>(multiplier);
    EXPECT_TRUE(panel.IsVisible());
    EXPECT_TRUE(Shown(panel.WarningContainer)) << "alone on the board";

    auto& spawner = Put<SpawnerGearController>(board, "spawner_gear_soldier", 3, 3);
    engine.Step();
    EXPECT_FALSE(Shown(panel.WarningContainer)) << "next to a spawner";

    board.RemoveFromGrid(spawner);
    engine.Step();
    EXPECT_TRUE(Shown(panel.WarningContainer));

    // Diagonal neighbours do not connect.
    Put<MultiplierGearController>(board, "multiplier_gear_2", 4, 3);
    engine.Step();
    EXPECT_TRUE(Shown(panel.WarningContainer));
}

// A gear taken from its template has a widget but no board, so there is nothing yet to warn about.
TEST_F(GearPanelsTest, MultiplierPanelWaitsUntilItsGearIsSetUpOnABoard) {
    // On offer in a holder: the widget attaches on its own but stays hidden.
    engine::GameObject* offered = engine.templates.Instantiate("multiplier_gear_1");
    engine.Step(2);
    auto* gear = offered->GetComponent<MultiplierGearController>();
    auto& panel = PanelOf<GearMultInfoContextUI>(*gear);
    EXPECT_FALSE(panel.IsVisible());
    EXPECT_FALSE(Shown(panel.WarningContainer));

    // A gear from a holder needs both steps, its cell in the grid and Setup with the board. The
    // lifted spawner in the rate test was put back with Data.Set alone, because it had been set up
    // when it was spawned.
    board.Data.Set(3, 2, gear);
    gear->Setup(board);
    engine.Step();
    EXPECT_TRUE(panel.IsVisible());
    EXPECT_TRUE(Shown(panel.WarningContainer));
}

} // namespace
