/*
 * Checks what an Engine does with its product name: it hands it to the backend as a title and
 * derives the data folder from it. TitledBackend records the title, and ScopedEnv changes the
 * environment variables that steer the folder and puts them back.
 */
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

using namespace tf::engine;

namespace {

class TitledBackend final : public Backend {
public:
    explicit TitledBackend(std::string& shown) : shown(shown) {}
    double NextFrameTime(Engine&) override { return 1.0 / 60.0; }
    void PollEvents(Engine&) override {}
    void Render(Engine&) override {}
    Vec2 ScreenSize() const override { return {540, 960}; }
    void SetTitle(const std::string& title) override { shown = title; }

private:
    // Not owned, so the string has to outlive the engine; the tests declare it first for that
    // reason.
    std::string& shown;
};

// Sets or clears an environment variable for the life of the object.
class ScopedEnv {
public:
    // No value removes the variable, which differs from setting it to an empty string.
    ScopedEnv(const char* name, std::optional<std::string> value) : name(name) {
        // Copied, because the text getenv points to may change with the setenv below.
        if (const char* old = std::getenv(name)) saved = old;
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    ~ScopedEnv() { saved ? setenv(name, saved->c_str(), 1) : unsetenv(name); }

private:
    // The pointer alone is kept and used again in the destructor, so pass a literal or something
    // that lives as long.
    const char* name;
    std::optional<std::string> saved;
};

TEST(ProductNameTest, TheBackendShowsTheConfiguredName) {
    std::string shown;
    Engine engine{std::make_unique<TitledBackend>(shown), {.productName = "Cog Works"}};
    // No frame has run yet: the title must arrive while the engine is being constructed.
    EXPECT_EQ(shown, "Cog Works");
}

TEST(ProductNameTest, TheDataFolderIsTheNameInLowerCaseUnlessOneIsConfigured) {
    struct Case {
        std::optional<std::string> dataDir, xdg, home;
        std::string expected;
    };
    // A configured folder wins and is used as it is, without the name. Next comes XDG_DATA_HOME,
    // where empty counts the same as unset, and then HOME with .local/share.
    const Case cases[] = {
        {"/saves", "/xdg", "/home/u", "/saves"},
        {std::nullopt, "/xdg", "/home/u", "/xdg/tickforge"},
        {std::nullopt, "", "/home/u", "/home/u/.local/share/tickforge"},
        {std::nullopt, std::nullopt, "/home/u", "/home/u/.local/share/tickforge"},
    };
    for (const Case& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EngineConfig config{.productName = "Tickforge"};
        if (c.dataDir) config.dataDir = *c.dataDir;
        std::string shown;
        Engine engine{std::make_unique<TitledBackend>(shown), config};
        EXPECT_EQ(engine.DataPath(), std::filesystem::path(c.expected)) << c.expected;
    }
}

} // namespace
