/*
 * Checks that a frame limit stops an autoplay run in the middle of a match and that the last frame
 * can be saved as a picture. PlayFrames runs the game on the backend it is given and boils the
 * trace down to a CutRun, which the tests compare with the frame count. The picture is judged by
 * its PNG header alone.
 */
#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "framework/core/Singleton.h"
#include "tests/app/AppTestRuns.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace tf::app {
namespace {

// The defaults describe a run that left no events; lastEventTime ends up as the time of the last
// trace line.
struct CutRun {
    int exitCode = -1;
    double lastEventTime = 0;
    int events = 0;
    bool matchEnded = false;
};

std::filesystem::path TestFile(const std::string& name) {
    return std::filesystem::path(TICKFORGE_TEST_BINARY_DIR) / ("autoplay_frames_" + name);
}

// An autoplay run of one match cut short by --frames, with its trace read back. name keeps its files
// apart from those of the other cases, which may run at the same time.
CutRun PlayFrames(const std::string& name, int frames, const std::filesystem::path& screenshot,
                  std::unique_ptr<engine::Backend> backend) {
    testing::StartOverAsAFreshProcess();
    auto trace = TestFile(name + ".jsonl");
    Options options;
    options.headless = options.autoplay = true;
    options.frames = frames;
    options.screenshot = screenshot;
    options.trace = trace;
    engine::EngineConfig config;
    config.resourcesDir = TICKFORGE_TEST_RESOURCES;
    CutRun run;
    run.exitCode = RunAutoplay(options, config, std::move(backend));
    std::ifstream in(trace, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        auto event = nlohmann::json::parse(line);
        run.lastEventTime = event["t"].get<double>();
        // Sticky, so a match_end anywhere in the trace counts, even when other events follow it.
        run.matchEnded |= event["ev"] == "match_end";
        ++run.events;
    }
    // Closed before the removal, since some platforms refuse to delete an open file.
    in.close();
    std::filesystem::remove(trace);
    Singletons::ResetAllForTests();
    return run;
}

// Width and height from the PNG header; zero when the file is not a PNG.
std::array<uint32_t, 2> PngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    // A file shorter than 24 bytes fails the read and is reported as no PNG too.
    if (!in || head[1] != 'P' || head[2] != 'N' || head[3] != 'G') return {0, 0};
    // PNG stores numbers with the highest byte first: the bytes 0, 0, 2, 28 give 2 * 256 + 28 =
    // 540. Each byte is widened before the shift so that the top one cannot overflow a signed int.
    auto word = [&](size_t at) {
        return uint32_t{head[at]} << 24 | uint32_t{head[at + 1]} << 16 | uint32_t{head[at + 2]} << 8 |
               head[at + 3];
    };
    // The 8 byte signature and the length and type of the first chunk fill bytes 0 to 15, so the
    // width starts at 16 and the height at 20.
    return {word(16), word(20)};
}

TEST(AutoplayScreenshotTest, FramesStopTheRunMidMatchAndTheLastFrameIsSaved) {
    struct Case {
        std::string name;
        int frames;
        bool drawn;
    };
    // The match begins some 8 s in, after the menu and the opponent search.
    for (const Case& c : {Case{"headless", 900, false}, Case{"offscreen", 700, true}}) {
        SCOPED_TRACE(c.name);
        auto picture = TestFile(c.name + ".png");
        // A picture left by an earlier run would otherwise pass for this one's.
        std::filesystem::remove(picture);
        std::unique_ptr<engine::Backend> backend;
        if (c.drawn)
            backend = engine::SdlBackend::Create(engine::SdlBackendOptions::Offscreen());
        else
            backend = std::make_unique<engine::HeadlessBackend>();
        ASSERT_NE(backend, nullptr);
        CutRun run =
            PlayFrames(c.name, c.frames, c.drawn ? picture : std::filesystem::path(), std::move(backend));
        EXPECT_EQ(run.exitCode, 0) << "a match cut short by the frames is no failure";
        EXPECT_GT(run.events, 0) << "the match had begun";
        EXPECT_FALSE(run.matchEnded);
        // At 60 frames a second, 900 frames end at 15 s and 700 at about 11.67 s, so no event may
        // be later; the small margin absorbs rounding.
        EXPECT_LE(run.lastEventTime, c.frames / 60.0 + 1e-6);
        if (c.drawn) {
            EXPECT_EQ(PngSize(picture), (std::array<uint32_t, 2>{540, 960}));
            std::filesystem::remove(picture);
        }
    }
}

// The headless backend draws nothing, so asking it for a screenshot must end with exit code 1 and
// leave no file behind.
TEST(AutoplayScreenshotTest, APictureWithoutADrawingBackendIsRefused) {
    auto picture = TestFile("refused.png");
    CutRun run = PlayFrames("refused", 10, picture, std::make_unique<engine::HeadlessBackend>());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(std::filesystem::exists(picture));
}

} // namespace
} // namespace tf::app
