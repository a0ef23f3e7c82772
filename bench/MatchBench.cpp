#include "app/Autoplay.h"
#include "app/Game.h"
#include "app/GameServices.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/ScratchFolder.h"
#include "framework/core/Singleton.h"
#include "game/arena/ArenaController.h"
#include "game/combat/CombatMatchSceneController.h"

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Whole matches in the real combat scene, the autoplay bot against the opponent, headless at full speed,
// in a fresh data folder that is removed afterwards.
class MatchRun {
public:
    explicit MatchRun(uint64_t seed, int arena = 0) {
        spdlog::set_level(spdlog::level::err); // not every match's "Difficulty" line
        tf::Singletons::ResetAllForTests();
        tf::engine::EngineConfig config;
        config.seed = seed;
        config.dataDir = folder.path;
        config.resourcesDir = TICKFORGE_TEST_RESOURCES;
        config.presents = false;
        engine =
            std::make_unique<tf::engine::Engine>(std::make_unique<tf::engine::HeadlessBackend>(), config);
        // As a real run plays: with the game's services, from the start of the arena.
        tf::app::InstallGameServices(*engine);
        tf::ArenaController::Instance().SetProgress(arena, 0);
        // The bot goes through the result screens and the menu between matches, as a player does.
        tf::app::RegisterScenes(*engine);
        // Wall time split by what the scene is doing.
        frames = engine->onEndOfFrame.Add([this] {
            auto now = Clock::now();
            auto* scene = tf::CombatMatchSceneController::Instance();
            (scene && scene->CombatActive ? combatWall : boardWall) +=
                std::chrono::duration<double>(now - last).count();
            (scene && scene->CombatActive ? combatGame : boardGame) += engine->time.deltaTime;
            last = now;
        });
    }
    ~MatchRun() {
        frames.Disconnect();
        engine.reset();
        tf::Singletons::ResetAllForTests();
    }

    // Plays the matches; false when one did not end with a winner.
    bool Play(int matches, const std::function<void(int)>& afterMatch = {}) {
        tf::app::Autoplay bot(*engine, matches);
        last = Clock::now();
        size_t seen = 0;
        while (!engine->QuitRequested()) {
            engine->Step();
            if (afterMatch && bot.Results().size() > seen) afterMatch(static_cast<int>(++seen));
        }
        return bot.AllFinished();
    }

    std::unique_ptr<tf::engine::Engine> engine;
    double boardWall = 0, combatWall = 0, boardGame = 0, combatGame = 0;

private:
    tf::engine::ScratchFolder folder;
    tf::engine::ScopedConnection frames;
    Clock::time_point last;
};

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// One whole match per iteration (a new seed each time) in the arena given, whose strategies make the
// boards fuller. game_x is game seconds per wall second; the board phase and the combat are also
// timed apart, since the combat's crowds dominate.
void BM_WholeMatch(benchmark::State& state) {
    uint64_t seed = 1;
    int arena = static_cast<int>(state.range(0));
    double game = 0, wall = 0, board = 0, boardGame = 0, combat = 0, combatGame = 0;
    int unfinished = 0;
    for (auto _ : state) {
        MatchRun run(seed++, arena);
        auto started = Clock::now();
        unfinished += !run.Play(1);
        wall += std::chrono::duration<double>(Clock::now() - started).count();
        game += run.engine->time.time;
        board += run.boardWall;
        boardGame += run.boardGame;
        combat += run.combatWall;
        combatGame += run.combatGame;
    }
    state.counters["game_x"] = game / wall;
    state.counters["matches_per_s"] = static_cast<double>(state.iterations()) / wall;
    state.counters["game_s_per_match"] = game / static_cast<double>(state.iterations());
    state.counters["board_x"] = board > 0 ? boardGame / board : 0;
    state.counters["combat_x"] = combat > 0 ? combatGame / combat : 0;
    state.counters["unfinished"] = unfinished;
}
BENCHMARK(BM_WholeMatch)->Arg(0)->Arg(3)->Arg(6)->Unit(benchmark::kSecond)->Iterations(10)->UseRealTime();

// Many matches in one process, one after another in the same engine: the resident memory after the
// first match, halfway and after the last. TICKFORGE_BENCH_MATCHES sets how many (default 25).
void BM_MatchMemory(benchmark::State& state) {
    const char* count = std::getenv("TICKFORGE_BENCH_MATCHES");
    int matches = count ? std::max(2, std::atoi(count)) : 25;
    for (auto _ : state) {
        MatchRun run(7);
        double first = 0, last = 0;
        run.Play(matches, [&](int played) { (played == 1 ? first : last) = ResidentMegabytes(); });
        state.counters["matches"] = matches;
        state.counters["rss_after_first_mb"] = first;
        state.counters["rss_after_last_mb"] = last;
        state.counters["rss_growth_per_match_kb"] = (last - first) * 1024 / (matches - 1);
        state.counters["game_x"] = run.engine->time.time / (run.boardWall + run.combatWall);
    }
}
BENCHMARK(BM_MatchMemory)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace
