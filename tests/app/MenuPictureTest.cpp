/*
 * Checks the options for taking a picture of the menu: its size and the panel that is open in it.
 * The first two tests go through the command line parser, with good and bad values. The last one
 * builds a menu for each name in MenuPicture::Panels and asks the panels themselves whether the
 * right one came up, so the list of names and what they open cannot drift apart.
 */
#include "app/MenuPicture.h"
#include "app/GameServices.h"
#include "app/MenuSceneBuilder.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/storage/ScratchFolder.h"
#include "framework/ui/SettingsPanel.h"
#include "framework/ui/YesNoPanel.h"
#include "game/arena/ArenaController.h"
#include "game/arena/ArenaPanel.h"
#include "game/arena/NewArenaOverlay.h"
#include "game/config/GameData.h"
#include "game/menu/UnitInfoPanel.h"
#include "game/menu/UnitListPanel.h"
#include "tests/app/AppTestRuns.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tf::app {
namespace {

TEST(MenuPictureTest, TheFlagsParseAndBadSizesAreRefused) {
    auto options = testing::Parse({"--panel", "units", "--size", "1080x1920"});
    ASSERT_TRUE(options);
    EXPECT_EQ(options->panel, "units");
    EXPECT_EQ(options->width, 1080);
    EXPECT_EQ(options->height, 1920);
    auto defaults = testing::Parse({});
    EXPECT_EQ(defaults->width, 540);
    EXPECT_EQ(defaults->height, 960);
    // Each one breaks the form in its own way: no separator, no width, no height, a width of zero,
    // a negative height, and letters for numbers.
    for (const char* bad : {"1080", "x1920", "1080x", "0x10", "10x-1", "axb"})
        EXPECT_FALSE(testing::Parse({"--size", bad})) << bad;
    EXPECT_FALSE(testing::Parse({"--panel"}));
}

// A mistyped name would give a picture of the bare menu without a word.
TEST(MenuPictureTest, OnlyAPanelTheMenuCanOpenIsTakenAndTheRefusalNamesThemAll) {
    for (const std::string& panel : MenuPicture::Panels())
        EXPECT_TRUE(testing::Parse({"--panel", panel})) << panel;
    // "unit" is only the beginning of a real name and "Settings" differs in its capital, so
    // neither a shortened name nor another case is accepted.
    for (const char* bad : {"unit", "Settings", ""}) {
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(testing::Parse({"--panel", bad})) << bad;
        std::string told = ::testing::internal::GetCapturedStderr();
        // The whole list is matched with its order and the line end. A new panel has to be added
        // to this text too.
        EXPECT_NE(told.find("--panel needs one of units, unit-info, locked-unit, next-arena, new-arena, "
                            "settings, reset\n"),
                  std::string::npos)
            << told;
    }
}

TEST(MenuPictureTest, EachPanelNameOpensItsPanel) {
    // One question for each panel name. They are functions because the instances they ask exist
    // only once the menu of that round has been built.
    const std::map<std::string, std::function<bool()>> opened = {
        {"units", [] { return UnitListPanel::Instance()->IsOpen(); }},
        {"unit-info",
         [] {
             // This name and "locked-unit" open the same panel. Only the unit shown in it tells
             // them apart, so its lock state is checked as well.
             return UnitInfoPanel::Instance()->IsOpen() &&
                    ArenaController::Instance().IsUnlocked(*UnitInfoPanel::Instance()->Unit());
         }},
        {"locked-unit",
         [] {
             return UnitInfoPanel::Instance()->IsOpen() &&
                    !ArenaController::Instance().IsUnlocked(*UnitInfoPanel::Instance()->Unit());
         }},
        {"next-arena", [] { return ArenaPanel::Instance()->DisplayedArenaIndex() == 1; }},
        {"new-arena", [] { return NewArenaOverlay::Instance()->IsOpen(); }},
        {"settings", [] { return SettingsPanel::Instance()->IsOpen(); }},
        {"reset", [] { return SettingsPanel::Instance()->IsOpen() && YesNoPanel::Instance()->IsOpen(); }},
    };
    // Together with the lookup in the loop, this catches a name that is missing on either side.
    ASSERT_EQ(opened.size(), MenuPicture::Panels().size());
    for (const std::string& panel : MenuPicture::Panels()) {
        SCOPED_TRACE(panel);
        testing::StartOverAsAFreshProcess();
        engine::ScratchFolder folder;
        engine::Engine engine(std::make_unique<engine::HeadlessBackend>(),
                              {.dataDir = folder.path, .resourcesDir = TICKFORGE_TEST_RESOURCES});
        GameData::Register();
        InstallGameServices(engine);
        RegisterMenuScene(engine);
        // Set before the scene is loaded, so the choice is already there when the menu is built.
        // The forty frames after the load give the panel time to open.
        SetOpeningPanel(panel);
        engine.scenes.LoadScene(kMenuScene);
        engine.Step(40);
        // Comes before at(), which would throw for an unknown name and hide which panel it was.
        ASSERT_TRUE(opened.count(panel));
        EXPECT_TRUE(opened.at(panel)());
    }
    // The last engine ended with the loop; this clears the singletons so that the next test does
    // not start with them.
    Singletons::ResetAllForTests();
}

} // namespace
} // namespace tf::app
