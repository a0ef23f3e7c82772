#pragma once

#include "app/CommandLine.h"
#include "engine/runtime/Engine.h"
#include "game/config/User.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tf::app {

// What one simulated match came to.
struct SimulatedMatch {
    std::optional<User> winner; // none: stopped at the time limit
    int rounds = 0;
    double gameSeconds = 0;
    std::map<User, int> units; // landed on the field, per side
};

// The figures the designers read, over all matches.
struct SimulationSummary {
    int matches = 0;
    int playerWins = 0;
    int opponentWins = 0;
    int unfinished = 0;
    double playerWinRate = 0;
    double playerWinLow = 0, playerWinHigh = 0; // 95 % Wilson interval
    double meanRounds = 0;
    int minRounds = 0, maxRounds = 0;
    double meanSeconds = 0, minSeconds = 0, maxSeconds = 0;
    double meanPlayerUnits = 0, meanOpponentUnits = 0;

    static SimulationSummary Of(const std::vector<SimulatedMatch>& matches);
};

// --simulate: the opponent's logic plays both boards of options.matches matches, every one in arena
// options.arena (default 0) with no wins there yet, headless at full speed in a fresh data folder; the
// summary goes to stdout as text, or as one JSON object with --json. 0 when every match ended.
int RunSimulation(const Options& options, engine::EngineConfig config);

// The summary as the simulator prints it.
std::string FormatSummary(const SimulationSummary& summary, const Options& options, bool json);

// The matches as a worker process hands them back to the simulator: a line of text each, the game
// seconds in hexadecimal so that they arrive bit for bit. False when the file could not be written.
bool WriteSimulatedMatches(const std::filesystem::path& path, const std::vector<SimulatedMatch>& matches);
// None when the file does not hold exactly the expected number of matches.
std::optional<std::vector<SimulatedMatch>> ReadSimulatedMatches(const std::filesystem::path& path,
                                                                int expected);

} // namespace tf::app
