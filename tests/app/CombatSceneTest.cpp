/*
 * Loads the combat scene headless and checks the physics settings it runs with, the wording of its
 * panels and the placing of the gear holders. Each test builds its own run, which resets the
 * process-wide state, makes a data folder, builds the engine and loads the scene, in that order.
 * The tests step the engine before they look, and the layout test projects world boxes through the
 * camera so that all of them are compared on one scale.
 */
#include "app/CombatSceneBuilder.h"
#include "app/GameServices.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/TextRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/ScratchFolder.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationService.h"
#include "framework/ui/SettingsPanel.h"
#include "framework/ui/YesNoPanel.h"
#include "game/combat/CombatPhysics.h"
#include "game/gears/UserBoardController.h"
#include "game/input/GearHolder.h"
#include "game/input/GearHolderContextUI.h"
#include "tests/app/AppTestRuns.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tf::app {
namespace {

// The combat scene as a launch opens it, in a data folder of its own.
struct CombatRun {
    CombatRun() {
        InstallGameServices(engine);
        RegisterCombatScene(engine);
        engine.scenes.LoadScene(kCombatScene);
    }
    // Declared first because members are initialised in order of declaration: the comma expression
    // runs the reset before folder and engine exist, then yields true. Moved below engine, the
    // reset would come after the engine is built.
    bool fresh = (testing::StartOverAsAFreshProcess(), true);
    engine::ScratchFolder folder;
    engine::Engine engine{
        std::make_unique<engine::HeadlessBackend>(),
        engine::EngineConfig{.dataDir = folder.path, .resourcesDir = TICKFORGE_TEST_RESOURCES}};
};

TEST(CombatSceneTest, TheCombatStepsItsPhysicsWithTheCombatSettings) {
    CombatRun run;
    engine::Engine& engine = run.engine;
    engine.Step(2);
    // Read back from the running world after two frames, so the comparison is with what the
    // physics holds and not with what the scene was given.
    const auto& settings = engine.System<engine::PhysicsWorld>().CurrentSettings();
    EXPECT_EQ(settings.velocityIterations, kCombatPhysics.velocityIterations);
    EXPECT_EQ(settings.positionIterations, kCombatPhysics.positionIterations);
    EXPECT_EQ(settings.continuous, kCombatPhysics.continuous);
}

// The panels the match opens speak the player's language, as the menu's do.
TEST(CombatSceneTest, ThePanelsOfTheMatchAreInThePlayersLanguage) {
    CombatRun run;
    LocalizationService::SetCurrentLanguage("fr");
    // The constructor of CombatRun has already loaded the scene before the language changed, so it
    // is loaded again to have the panels made under French.
    run.engine.scenes.LoadScene(kCombatScene);
    run.engine.Step(2);
    // A missing panel gives an empty set, so each word below fails with a message instead of the
    // test crashing on null.
    auto texts = [](const engine::Component* panel) {
        std::set<std::string> shown;
        if (panel)
            for (auto* text : panel->GetGameObject().GetComponentsInChildren<engine::Text>(true))
                shown.insert(text->text);
        return shown;
    };
    std::set<std::string> settings = texts(SettingsPanel::Instance());
    for (const char* word : {"Réglages", "Son", "Musique", "Vibration", "Réinitialiser la progression"})
        EXPECT_TRUE(settings.count(word)) << word << " not among " << ::testing::PrintToString(settings);
    std::set<std::string> question = texts(YesNoPanel::Instance());
    for (const char* word : {"Oui", "Non"})
        EXPECT_TRUE(question.count(word)) << word << " not among " << ::testing::PrintToString(question);
    // The language is set by a static call, not on this engine, so it is put to English before
    // leaving. The checks above are EXPECTs, which do not return early and skip this line.
    LocalizationService::SetCurrentLanguage("en");
}

// Screen pixels, y up, of a world box around a centre.
engine::Rect OnScreen(const engine::Camera& camera, engine::Vec3 centre, engine::Vec2 size) {
    // Both corners go through WorldToViewportPoint, so the result is in fractions of the view;
    // that is why the caller's screen is the rectangle from 0, 0 to 1, 1.
    engine::Vec3 low = camera.WorldToViewportPoint(centre - engine::Vec3{size.x / 2, size.y / 2, 0});
    engine::Vec3 high = camera.WorldToViewportPoint(centre + engine::Vec3{size.x / 2, size.y / 2, 0});
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

TEST(CombatSceneTest, TheHoldersAndTheirPricesStandClearOfTheBoardAndOnTheScreen) {
    CombatRun run;
    engine::Engine& engine = run.engine;
    engine.Step(200); // the first turn, the holders filled and slid in
    auto* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    UserBoardController* board = nullptr;
    // The type alone does not tell whose board it is, so the player's is picked by its user.
    for (auto* b : engine.world.FindObjectsOfType<UserBoardController>())
        if (b->GetUser() == User::Player) board = b;
    ASSERT_NE(board, nullptr);
    // The cells' centres span the board's size; each cell is a spacing wide.
    constexpr float kCell = CombatLayout::BoardWidth / (BoardData::Width - 1);
    engine::Vec3 first = board->GetWorldPosition(0, 0), last = board->GetWorldPosition(5, 3);
    // The distance between the outer centres leaves out half a cell at either end, hence one kCell
    // more in each direction. The abs keeps the size positive whichever way the rows run.
    engine::Rect cells = OnScreen(*camera, (first + last) * 0.5f,
                                  {std::abs(last.x - first.x) + kCell, std::abs(last.y - first.y) + kCell});
    engine::Rect screen{0, 0, 1, 1};
    auto holders = engine.world.FindObjectsOfType<GearHolderContextUI>();
    // Without this count an empty list would pass, since the loop below would check nothing.
    ASSERT_EQ(holders.size(), size_t(CombatLayout::HolderCount));
    for (auto* holder : holders) {
        engine::Rect plate = OnScreen(*camera, holder->GetTransform().Position(),
                                      {CombatLayout::HolderSize, CombatLayout::HolderSize});
        auto& price = *holder->CostText;
        // The label's box is not measured from its text: it is taken as 2 world units wide and one
        // font size high.
        engine::Rect label = OnScreen(*camera, price.GetTransform().Position(), {2, price.fontSize});
        for (auto [name, rect] : {std::pair{"holder", plate}, std::pair{"price", label}}) {
            SCOPED_TRACE(name);
            EXPECT_FALSE(rect.Overlaps(cells)) << "over the board's bottom row";
            EXPECT_GE(rect.y, screen.y) << "cut off at the bottom edge";
            EXPECT_LE(rect.Max().y, screen.Max().y);
        }
    }
}

} // namespace
} // namespace tf::app
