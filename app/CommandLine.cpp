/*
 * Turns the program's arguments into one Options value and writes the help text. ParseCommandLine
 * walks argv from left to right and lets each flag set its own field, so a repeated flag keeps its
 * last value. Flags with a value take the next argument, and numbers go through ParseNumber. The
 * first bad argument ends the walk with a message and an empty result. The panel names come from
 * MenuPicture, so the help, the check of --panel and its error message share one list.
 */
#include "app/CommandLine.h"

#include "app/MenuPicture.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fmt/core.h>
#include <fmt/ranges.h>
#include <random>
#include <string_view>

namespace tf::app {

namespace {

// Accepts a text only if all of it is one number of type T. from_chars skips no leading blanks and
// takes no plus sign, and it reports an empty text or a number too large for T through ec. The
// comparison of end with the text's end turns away trailing characters: "12ab" stops after "12"
// and fails. In that case out already holds 12, so callers must not use it after a false.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Joins the names with a comma and a space, for the help text and for the error of --panel.
std::string PanelNames() {
    return fmt::format("{}", fmt::join(MenuPicture::Panels(), ", "));
}

} // namespace

// The whole text is one fmt format string with a single placeholder, filled by PanelNames under
// --panel. A literal brace added to it must be doubled, or fmt takes it for another placeholder.
std::string HelpText() {
    return fmt::format(
        "Usage: tickforge [options]\n"
        "  --help             show this help and exit\n"
        "  --version          show the version and exit\n"
        "  --headless         run without a window, with a fixed frame time\n"
        "  --frames N         stop after N frames (with --autoplay: or at the end of the matches)\n"
        "  --seed N           seed of the game's random draws (default: a fresh one each launch,\n"
        "                     written to the log)\n"
        "  --data-dir DIR     persistent data folder (saves, settings)\n"
        "  --resources DIR    folder of the shipped resources\n"
        "  --screenshot FILE  after the last frame (--frames, default 60) write it as PNG and quit;\n"
        "                     with --headless it is drawn offscreen in software; with --autoplay the\n"
        "                     last frame is that of --frames or of the last match\n"
        "  --demo             open the art demo scene\n"
        "  --scene NAME       open this scene first instead of the boot scene (Menu_Scene, Combat_Scene, "
        "...)\n"
        "  --panel NAME       the menu opens this panel once it has settled, for a picture, one of\n"
        "                     {}\n"
        "  --size WxH         size of the window or the offscreen picture (default 540x960)\n"
        "  --autoplay         a bot plays whole matches through scripted touches, then quits; between\n"
        "                     matches it taps through the result screen and the menu, upgrades units\n"
        "                     with the wallet and presses Battle\n"
        "  --matches N        matches the bot plays (default 1)\n"
        "  --arena N          start at arena N (0 is the first) with its opponent strategies\n"
        "  --speed            frames as fast as they go: each lasts 1/60 s of game time\n"
        "  --trace FILE       write every match event to FILE as JSON lines\n"
        "  --simulate         the opponent's logic plays both boards for --matches matches (headless,\n"
        "                     full speed); prints win rates, rounds, match length and units\n"
        "  --player-strategy I    the simulated player's strategy (index of EnemyStrategies, -1 the\n"
        "                         onboarding one); default: chosen by the arena like the opponent's\n"
        "  --opponent-strategy J  the opponent's strategy, the same way\n"
        "  --json             the simulator's figures as one JSON object (alone on stdout)\n"
        "  --jobs N           the simulator's worker processes (default and at most: the cores\n"
        "                     available); the figures are the same for any N\n"
        "  --check-data       check every shipped sheet and configuration asset, print each problem\n"
        "                     with its file, line, column and text; exit code 1 when there is one\n"
        "  --dump-save        print the JSON text of the save in the data folder (from the save\n"
        "                     file, or its key-value copy; the source goes to stderr) and exit\n",
        PanelNames());
}

std::optional<Options> ParseCommandLine(int argc, char** argv) {
    Options o;
    // Returns the same type as ParseCommandLine, so that a branch can report and leave in one
    // statement. Everything goes to stderr, which leaves stdout to output such as the JSON
    // figures. The message is passed as an argument, not as the format, so braces typed by the
    // user are printed as they are.
    auto fail = [](const std::string& message) {
        fmt::print(stderr, "tickforge: {}\n{}", message, HelpText());
        return std::optional<Options>{};
    };
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Takes the argument after the flag and moves i onto it, so the loop does not read it
        // again as an option. False means the flag was the last argument, and out is then
        // untouched. The value's first character is not looked at, which is what lets
        // "--player-strategy -1" through.
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--help") {
            fmt::print("{}", HelpText());
            // Parsing goes on after the answer is printed, so a later bad argument still gives a
            // usage error. RunGame checks this flag before anything else and returns 0.
            o.exitAfterInfo = true;
        } else if (arg == "--version") {
            fmt::print("tickforge {}\n", TICKFORGE_VERSION);
            o.exitAfterInfo = true;
        } else if (arg == "--check-data") {
            o.checkData = true;
        } else if (arg == "--dump-save") {
            o.dumpSave = true;
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--matches") {
            // The order of the tests matters here and in the other number flags: v is filled
            // before it is parsed, and the range is checked on a parsed number.
            if (!value(v) || !ParseNumber(v, o.matches) || o.matches < 1)
                return fail("--matches needs a whole number of at least 1");
        } else if (arg == "--arena") {
            if (!value(v) || !ParseNumber(v, o.arena) || o.arena < 0)
                return fail("--arena needs a whole number of at least 0");
        } else if (arg == "--speed") {
            o.speed = true;
        } else if (arg == "--trace") {
            if (!value(v)) return fail("--trace needs a file");
            o.trace = std::string(v);
        } else if (arg == "--simulate") {
            o.simulate = true;
        } else if (arg == "--player-strategy" || arg == "--opponent-strategy") {
            int index = 0;
            // Parsed into a local first, so that the optional fields get a value only from a valid
            // flag. An empty optional leaves the choice to the arena, while -1 is a strategy of
            // its own and must stay distinct from "not given".
            if (!value(v) || !ParseNumber(v, index) || index < -1)
                return fail(fmt::format("{} needs a whole number of at least -1", arg));
            (arg == "--player-strategy" ? o.playerStrategy : o.opponentStrategy) = index;
        } else if (arg == "--json") {
            o.json = true;
        } else if (arg == "--jobs") {
            // 0 is refused here because it is the field's default and means all available cores;
            // leaving the flag out is the way to ask for that.
            if (!value(v) || !ParseNumber(v, o.jobs) || o.jobs < 1)
                return fail("--jobs needs a whole number of at least 1");
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--frames") {
            // 0 is a valid count. The default of -1, which means no limit, cannot be given by
            // hand, since negative numbers are refused.
            if (!value(v) || !ParseNumber(v, o.frames) || o.frames < 0)
                return fail("--frames needs a whole number");
        } else if (arg == "--seed") {
            // The seed is unsigned, so from_chars refuses a minus sign as well. 0 is accepted like
            // any other number.
            if (!value(v) || !ParseNumber(v, o.seed)) return fail("--seed needs a whole number");
            // Tells a given seed from the field's default of 1: without this mark the value just
            // read would be replaced by a random one after the loop.
            o.seedGiven = true;
        } else if (arg == "--data-dir") {
            if (!value(v)) return fail("--data-dir needs a folder");
            o.dataDir = std::string(v);
        } else if (arg == "--screenshot") {
            if (!value(v)) return fail("--screenshot needs a file");
            o.screenshot = std::string(v);
        } else if (arg == "--demo") {
            o.demo = true;
        } else if (arg == "--scene") {
            if (!value(v)) return fail("--scene needs a scene name");
            o.scene = std::string(v);
        } else if (arg == "--panel") {
            const auto& panels = MenuPicture::Panels();
            // The name must match a panel exactly, including upper and lower case.
            if (!value(v) || std::find(panels.begin(), panels.end(), v) == panels.end())
                return fail(fmt::format("--panel needs one of {}", PanelNames()));
            o.panel = std::string(v);
        } else if (arg == "--size") {
            // For "1080x1920" the x is found at 4, so the parts are "1080" and "1920". A missing
            // value is treated like a text without an x.
            size_t x = value(v) ? v.find('x') : std::string_view::npos;
            // npos must be ruled out first: x + 1 would wrap to 0 and both parts would be the
            // whole text, so "500" would pass as 500 by 500. "1080x" fails on its empty second
            // part, and "10x20x30" fails because "20x30" is not wholly a number.
            if (x == std::string_view::npos || !ParseNumber(v.substr(0, x), o.width) ||
                !ParseNumber(v.substr(x + 1), o.height) || o.width < 1 || o.height < 1)
                return fail("--size needs a width and a height, like 1080x1920");
        } else if (arg == "--resources") {
            if (!value(v)) return fail("--resources needs a folder");
            o.resourcesDir = std::string(v);
        } else {
            // Words without dashes end up here too, and so does "--frames=10", since a flag and
            // its value are never split at an equals sign.
            return fail(fmt::format("unknown option '{}'", arg));
        }
    }
    // Every launch plays a match of its own; --seed repeats one.
    if (!o.seedGiven) o.seed = (static_cast<uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
    return o;
}

} // namespace tf::app
