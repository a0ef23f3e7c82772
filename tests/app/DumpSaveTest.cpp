/*
 * Saves one value through the database, then runs the game with --dump-save on the same folder and
 * checks that stdout holds the value as indented JSON.
 */
#include "app/Game.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/ScratchFolder.h"
#include "framework/save/Database.h"
#include "tests/app/AppTestRuns.h"

#include <gtest/gtest.h>

namespace tf::app {
namespace {

TEST(DumpSaveTest, PrintsTheSavedStateIndentedForReading) {
    testing::StartOverAsAFreshProcess();
    engine::ScratchFolder folder;
    {
        engine::Engine engine(std::make_unique<engine::HeadlessBackend>(), {.dataDir = folder.path});
        Database::Instance().SetData("sc_wallet", 250, true);
        Database::Instance().ForceWriteSave();
    }
    // The first engine is gone by now, and starting over as a new process means the printed 250
    // has to come from the folder.
    testing::StartOverAsAFreshProcess();
    auto options = testing::Parse({"--dump-save", "--data-dir", folder.path.string()});
    ASSERT_TRUE(options);
    ::testing::internal::CaptureStdout();
    int exitCode = RunGame(*options);
    std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(exitCode, 0);
    EXPECT_NE(printed.find("\n  \"sc_wallet\": {\n    \"value\": 250\n  }"), std::string::npos) << printed;
    // Parsing the whole output fails on any stray text around the JSON.
    EXPECT_EQ(nlohmann::json::parse(printed)["sc_wallet"]["value"], 250);
}

} // namespace
} // namespace tf::app
