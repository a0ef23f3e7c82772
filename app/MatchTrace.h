#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/config/User.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace tf::engine {
class Engine;
}

namespace tf {
class BoardActivity;
class UnitBaseAI;
class UserBoardController;
} // namespace tf

namespace tf::app {

// Writes what happens in every match as JSON lines: one object per event, each with the game time "t"
// and the event name "ev" first (the format is in README.md, "Event trace"). It listens to the match's
// events, to both board inputs, to the walls, the sudden-death timer and the units' landings. Nothing
// here takes part in the game, so a run traces the same with or without it.
class MatchTrace {
public:
    MatchTrace(engine::Engine& engine, std::ostream& out, uint64_t seed);
    MatchTrace(const MatchTrace&) = delete;
    MatchTrace& operator=(const MatchTrace&) = delete;

    int LinesWritten() const { return lines; }
    // The seed the next match_start line names, for runs that seed every match on its own.
    void SetSeed(uint64_t matchSeed) { seed = matchSeed; }

private:
    using Line = nlohmann::ordered_json;

    Line Event(const char* name) const;
    void Write(Line line);
    void OnRoundStart(bool bonus);
    void WriteMatchStart();
    void OnTurnChange(const char* name);
    void ConnectScene();
    void Listen(BoardActivity& activity);
    void OnUnitLanded(UnitBaseAI& unit);

    engine::Engine& engine;
    std::ostream& out;
    uint64_t seed;
    int lines = 0;
    // From the first round start to the match start: written after the match start line.
    bool starting = false;
    bool matchStarted = false;
    std::vector<Line> held;
    std::map<User, int> turnsSeen;
    std::map<User, engine::Ref<UserBoardController>> boards;
    std::vector<engine::ScopedConnection> match;
    std::vector<engine::ScopedConnection> scene;
};

// What --trace asks of a run: the file and the trace written into it.
class TraceFile {
public:
    // Starts tracing into the file; false, logged, when it cannot be written. No path: nothing to do.
    bool Open(engine::Engine& engine, const std::filesystem::path& path, uint64_t seed);
    // False, logged, when a line could not be written.
    bool Close();
    void SetSeed(uint64_t seed) {
        if (trace) trace->SetSeed(seed);
    }

private:
    std::filesystem::path path;
    std::ofstream file;
    std::unique_ptr<MatchTrace> trace;
};

} // namespace tf::app
