/*
 * Checks that a JSON config file is read into a plain struct, and that a missing or broken one is
 * logged and leaves the struct as it was. Each test writes its file into a scratch folder that the
 * engine takes as its resource folder, then loads it by name and looks at the fields and the
 * captured log.
 */
#include "framework/core/ConfigAsset.h"
#include "engine/core/Log.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

using namespace tf::engine;
using tf::LoadConfigAsset;

namespace {

struct Tuning {
    int turns = 3;
    float speed = 1.5f;
    std::string name = "default";
};
// The JSON library finds this function by its argument type. Fields are written one after another
// and at() throws on a missing key, so a failure can leave t half filled: without "speed", turns
// is already 5. The caller's struct must keep its defaults all the same, so the loader cannot let
// this function work on it directly.
void from_json(const nlohmann::json& j, Tuning& t) {
    j.at("turns").get_to(t.turns);
    j.at("speed").get_to(t.speed);
    j.at("name").get_to(t.name);
    if (t.turns < 0) throw std::invalid_argument("turns must not be negative");
}

// Each test its own resource folder: ctest runs them side by side.
class ConfigAssetTest : public ::testing::Test {
protected:
    std::filesystem::path Folder() const { return resources.path; }
    EngineConfig Config() const {
        EngineConfig config;
        config.resourcesDir = Folder();
        return config;
    }
    void SetUp() override {
        std::filesystem::create_directories(Folder() / "config");
        Log::ClearCaptured();
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(Folder() / "config" / (name + ".json")) << text;
    }

    // Has to be declared before the engine, whose initialiser reads this folder's path through
    // Config().
    ScratchFolder resources;
    Engine engine{std::make_unique<HeadlessBackend>(), Config()};
};

TEST_F(ConfigAssetTest, ReadsEveryField) {
    Write("Tuning", R"({"turns": 5, "speed": 2.25, "name": "fast"})");
    Tuning tuning;
    ASSERT_TRUE(LoadConfigAsset("Tuning", tuning));
    EXPECT_EQ(tuning.turns, 5);
    EXPECT_FLOAT_EQ(tuning.speed, 2.25f);
    EXPECT_EQ(tuning.name, "fast");
}

TEST_F(ConfigAssetTest, BrokenAssetIsLoggedWithFileAndFieldAndKeepsDefaults) {
    struct Case {
        const char* text; // nullptr: no file at all
        const char* mentioned;
    };
    const Case cases[] = {
        {nullptr, "config/Tuning.json is missing"},
        {R"({"turns": 5, "name": "fast"})", "speed"},
        {R"({"turns": 5, "speed": "quick", "name": "fast"})", "/speed"},
        {R"({"turns": 5, "speed": )", "parse error"},
        {R"({"turns": -1, "speed": 1, "name": "fast"})", "turns must not be negative"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(no file)");
        // Removes the file of the case before, so that the case without text really finds none.
        std::filesystem::remove(Folder() / "config" / "Tuning.json");
        if (c.text) Write("Tuning", c.text);
        // Cleared for each case, or an error from an earlier one could satisfy the checks.
        Log::ClearCaptured();
        Tuning tuning;
        EXPECT_FALSE(LoadConfigAsset("Tuning", tuning));
        EXPECT_TRUE(Log::WasLogged("config/Tuning.json", spdlog::level::err));
        EXPECT_TRUE(Log::WasLogged(c.mentioned, spdlog::level::err));
        EXPECT_EQ(tuning.turns, 3);
        EXPECT_FLOAT_EQ(tuning.speed, 1.5f);
        EXPECT_EQ(tuning.name, "default");
    }
}

} // namespace
