#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tf::app {

struct Options {
    bool headless = false;
    int frames = -1;   // -1: until quit
    uint64_t seed = 1; // a launch without --seed draws a fresh one
    bool seedGiven = false;
    std::filesystem::path dataDir;
    std::filesystem::path resourcesDir;
    std::filesystem::path screenshot; // PNG written after the last frame; empty: none
    bool demo = false;                // open the art demo scene
    std::string scene;                // open this scene instead of the boot scene
    std::string panel;                // the menu opens this panel once it has settled
    int width = 540;                  // the window's (or the offscreen picture's) size
    int height = 960;
    bool exitAfterInfo = false;          // --help or --version already answered
    bool dumpSave = false;               // print the saved state and exit
    bool checkData = false;              // check every shipped sheet and asset and exit
    bool autoplay = false;               // the player bot plays whole matches
    int matches = 1;                     // matches the bot plays
    int arena = -1;                      // start at this arena with its strategies; -1: the saved one
    bool speed = false;                  // frames as fast as they can go, also in a window
    std::filesystem::path trace;         // JSON lines of every match event; empty: none
    bool simulate = false;               // the opponent's logic plays both boards; print balance figures
    std::optional<int> playerStrategy;   // strategy of the simulated player's board; none: by arena
    std::optional<int> opponentStrategy; // strategy of the opponent; none: by arena and wins
    bool json = false;                   // the simulator's figures as JSON
    int jobs = 0;                        // the simulator's worker processes; 0: the cores available
};

// Parses the flags; prints help, version or the error itself. Empty on a usage error.
std::optional<Options> ParseCommandLine(int argc, char** argv);
std::string HelpText();

} // namespace tf::app
