/*
 * Plays a run of bot matches on a headless engine and sums them up. RunSimulation checks the
 * strategies, settles the number of processes, and then either plays the whole run through
 * PlayShare or has PlayInWorkers split it. Each worker calls PlayShare for its own part and hands
 * its matches back in a text file, which the parent reads and joins in order. Seeds depend on a
 * match's place in the whole run, so the split does not change them. The joined list becomes a
 * SimulationSummary, printed as text or JSON.
 */
#include "app/Simulation.h"

#include "app/CombatSceneBuilder.h"
#include "app/GameServices.h"
#include "app/MatchSeries.h"
#include "app/MatchTrace.h"
#include "app/WorkerProcesses.h"
#include "engine/core/Log.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/storage/ScratchFolder.h"
#include "game/arena/ArenaController.h"
#include "game/combat/CombatMatchSceneController.h"
#include "game/config/GameConfig.h"
#include "game/match/CombatMatchController.h"
#include "game/units/UnitBaseAI.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace tf::app {

namespace {

// Counts what a match comes to: its units as they land, and its end.
class MatchRecorder {
public:
    // The list is held by reference and must outlive the recorder. Landings are signalled by the
    // scene's controller, so the recorder connects to it again at each match start rather than
    // once here.
    explicit MatchRecorder(std::vector<SimulatedMatch>& out) : out(out) {
        start = CombatMatchController::Instance().onMatchStart.Add([this] {
            // Starts the count afresh, so units of the match before are not carried over. A side
            // that lands nothing gets no entry in units, which is why readers of the map take a
            // missing side as 0.
            current = SimulatedMatch{};
            if (auto* combat = CombatMatchSceneController::Instance())
                landed = combat->onUnitLanded.Add([this](UnitBaseAI& unit) { ++current.units[unit.User()]; });
        });
    }

    // An empty winner means the match ended without one. The round count is read from the
    // controller here, so this has to run before the next match resets it. Each call adds exactly
    // one entry, which PlayShare relies on to number its matches.
    void Finish(std::optional<User> winner, double gameSeconds) {
        current.winner = winner;
        current.rounds = CombatMatchController::Instance().GetTotalRoundCount();
        current.gameSeconds = gameSeconds;
        out.push_back(current);
    }

private:
    std::vector<SimulatedMatch>& out;
    SimulatedMatch current;
    // Declared last, so they are destroyed before the fields their callbacks write to.
    engine::ScopedConnection start, landed;
};

// The Wilson score interval at 95 %, as fractions. 5 wins in 10 give about 0.24 to 0.76. Unlike
// the plain normal interval it keeps a width at the extremes: 10 wins in 10 give about 0.72 to 1.
std::pair<double, double> Wilson(int wins, int n) {
    // No matches would mean a division by zero below.
    if (n == 0) return {0, 0};
    constexpr double z = 1.96;
    double p = static_cast<double>(wins) / n;
    double denominator = 1 + z * z / n;
    double centre = (p + z * z / (2.0 * n)) / denominator;
    double half = z * std::sqrt(p * (1 - p) / n + z * z / (4.0 * n * n)) / denominator;
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

// No value leaves the choice to the arena, a negative one stands for onboarding, and the rest are
// indexes into the configured strategies.
std::string StrategyName(const std::optional<int>& strategy) {
    if (!strategy) return "by arena";
    return *strategy < 0 ? "onboarding" : fmt::format("{}", *strategy);
}

// Unlike the text form, onboarding stays a negative number here, and null means that the arena
// chooses.
nlohmann::json StrategyJson(const std::optional<int>& strategy) {
    return strategy ? nlohmann::json(*strategy) : nlohmann::json(nullptr);
}

} // namespace

// Goes through the matches once, using the mean fields as running sums that are divided at the
// end. An empty list returns early, before front() and the divisions.
SimulationSummary SimulationSummary::Of(const std::vector<SimulatedMatch>& matches) {
    SimulationSummary s;
    s.matches = static_cast<int>(matches.size());
    if (matches.empty()) return s;
    // Starting from the first match keeps an initial zero from passing as the minimum.
    s.minRounds = s.maxRounds = matches.front().rounds;
    s.minSeconds = s.maxSeconds = matches.front().gameSeconds;
    for (const SimulatedMatch& m : matches) {
        // An empty optional equals neither side, so a match without a winner adds 1 to unfinished
        // and 0 to both win counts.
        s.playerWins += m.winner == User::Player;
        s.opponentWins += m.winner == User::Opponent;
        s.unfinished += !m.winner;
        s.meanRounds += m.rounds;
        s.minRounds = std::min(s.minRounds, m.rounds);
        s.maxRounds = std::max(s.maxRounds, m.rounds);
        s.meanSeconds += m.gameSeconds;
        s.minSeconds = std::min(s.minSeconds, m.gameSeconds);
        s.maxSeconds = std::max(s.maxSeconds, m.gameSeconds);
        auto units = [&](User side) {
            auto it = m.units.find(side);
            return it == m.units.end() ? 0 : it->second;
        };
        s.meanPlayerUnits += units(User::Player);
        s.meanOpponentUnits += units(User::Opponent);
    }
    // A double, so that dividing the integer win count keeps its fraction. Unfinished matches
    // count in it: 6 wins, 3 losses and 1 unfinished give a rate of 0.6.
    double n = s.matches;
    s.meanRounds /= n;
    s.meanSeconds /= n;
    s.meanPlayerUnits /= n;
    s.meanOpponentUnits /= n;
    s.playerWinRate = s.playerWins / n;
    std::tie(s.playerWinLow, s.playerWinHigh) = Wilson(s.playerWins, s.matches);
    return s;
}

std::string FormatSummary(const SimulationSummary& s, const Options& options, bool json) {
    // The same clamp as in PlayShare, so the arena shown is the one played.
    int arena = std::max(0, options.arena);
    if (json) {
        // The ordered type keeps the keys in the order they are added here. Rates stay fractions
        // from 0 to 1, while the text form below multiplies them by 100.
        nlohmann::ordered_json out;
        out["matches"] = s.matches;
        out["arena"] = arena;
        out["player_strategy"] = StrategyJson(options.playerStrategy);
        out["opponent_strategy"] = StrategyJson(options.opponentStrategy);
        out["player_wins"] = s.playerWins;
        out["opponent_wins"] = s.opponentWins;
        out["unfinished"] = s.unfinished;
        out["player_win_rate"] = s.playerWinRate;
        out["player_win_rate_95"] = {s.playerWinLow, s.playerWinHigh};
        out["rounds_per_match"] = {{"mean", s.meanRounds}, {"min", s.minRounds}, {"max", s.maxRounds}};
        out["match_seconds"] = {{"mean", s.meanSeconds}, {"min", s.minSeconds}, {"max", s.maxSeconds}};
        out["units_per_match"] = {{"player", s.meanPlayerUnits}, {"opponent", s.meanOpponentUnits}};
        return out.dump() + "\n";
    }
    return fmt::format("{} matches in arena {}, player strategy {}, opponent strategy {}\n"
                       "  player wins      {:.1f} % (95 % interval {:.1f}-{:.1f} %), {} of {}; opponent {}; "
                       "unfinished {}\n"
                       "  rounds a match   {:.2f} (from {} to {})\n"
                       "  match length     {:.0f} s of game time (from {:.0f} to {:.0f})\n"
                       "  units a match    player {:.1f}, opponent {:.1f}\n",
                       s.matches, arena, StrategyName(options.playerStrategy),
                       StrategyName(options.opponentStrategy), 100 * s.playerWinRate, 100 * s.playerWinLow,
                       100 * s.playerWinHigh, s.playerWins, s.matches, s.opponentWins, s.unfinished,
                       s.meanRounds, s.minRounds, s.maxRounds, s.meanSeconds, s.minSeconds, s.maxSeconds,
                       s.meanPlayerUnits, s.meanOpponentUnits);
}

// Writes one line a match, in the order ReadSimulatedMatches expects: winner, rounds, seconds,
// player units, opponent units. Seconds are written in hexadecimal so that they come back bit for
// bit: 5 rounds in 120 s without a winner is "-1 5 0x1.ep+6 12 9". Since -1 marks no winner, the
// values of User must not be negative.
bool WriteSimulatedMatches(const std::filesystem::path& path, const std::vector<SimulatedMatch>& matches) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const SimulatedMatch& m : matches)
        out << fmt::format("{} {} {:a} {} {}\n", m.winner ? static_cast<int>(*m.winner) : -1, m.rounds,
                           m.gameSeconds, m.units.contains(User::Player) ? m.units.at(User::Player) : 0,
                           m.units.contains(User::Opponent) ? m.units.at(User::Opponent) : 0);
    // Buffered output may fail only when it is flushed, so the state is tested after that.
    out.flush();
    return out.good();
}

// Reading stops at the first line that does not parse, and the count then decides: a missing, cut
// short or overlong file gives nullopt instead of a partial list.
std::optional<std::vector<SimulatedMatch>> ReadSimulatedMatches(const std::filesystem::path& path,
                                                                int expected) {
    std::ifstream in(path, std::ios::binary);
    std::vector<SimulatedMatch> matches;
    int winner = 0, rounds = 0, player = 0, opponent = 0;
    // Taken as a word and converted with strtod, because stream extraction into a double does not
    // reliably accept hexadecimal.
    std::string seconds;
    while (in >> winner >> rounds >> seconds >> player >> opponent) {
        SimulatedMatch m;
        if (winner >= 0) m.winner = static_cast<User>(winner);
        m.rounds = rounds;
        m.gameSeconds = std::strtod(seconds.c_str(), nullptr);
        m.units = {{User::Player, player}, {User::Opponent, opponent}};
        matches.push_back(std::move(m));
    }
    if (static_cast<int>(matches.size()) != expected) return std::nullopt;
    return matches;
}

namespace {

// Every match draws from a seed of its own, the run's seed for the first, so a match comes out the
// same whichever process plays it.
uint64_t MatchSeed(uint64_t seed, int index) {
    // Index 0 gives the run's seed itself. The product wraps around in unsigned arithmetic, and as
    // the multiplier is odd, different indexes still give different seeds.
    return seed + 0x9E3779B97F4A7C15ULL * static_cast<uint64_t>(index);
}

// The matches first … first + count - 1 of a run.
struct Share {
    int first = 0;
    int count = 0;
};

// Runs once in the parent before any match, so a bad strategy is reported a single time. With 4
// strategies, 0 to 3 pass, 4 is refused, and negative or absent values pass. The result 2 sets a
// refused option apart from the 1 of a failed run.
int CheckStrategies(const Options& options, const engine::EngineConfig& config) {
    engine::Engine probe(std::make_unique<engine::HeadlessBackend>(), config);
    int strategies = static_cast<int>(GameConfig::Get().EnemyStrategies.size());
    for (const auto& strategy : {options.playerStrategy, options.opponentStrategy})
        if (strategy && *strategy >= strategies) {
            engine::Log::Error(
                "There is no strategy {}: GameConfig.json has {} (0 to {}, or -1 for onboarding)", *strategy,
                strategies, strategies - 1);
            return 2;
        }
    return 0;
}

// More workers than cores would only take turns on them.
int WorkerCount(int asked) {
    // Zero or less asks for all cores. With 8 cores, 0 gives 8, 3 gives 3, and 12 gives 8 with a
    // warning.
    int cores = AvailableCores();
    if (asked <= cores) return asked > 0 ? asked : cores;
    engine::Log::Warning("--jobs {} is more than the {} cores this process may use: running {} workers",
                         asked, cores, cores);
    return cores;
}

// Plays a share of the matches in one engine; 0 when every one ended and the trace was written.
int PlayShare(const Options& options, engine::EngineConfig config, Share share,
              const std::filesystem::path& tracePath, std::vector<SimulatedMatch>& played) {
    // Declared before the engine and so destroyed after it, which keeps the data folder there for
    // the engine's whole life. Each share has its own, so workers do not write into each other's
    // data.
    engine::ScratchFolder scratch;
    config.dataDir = scratch.path;
    config.presents = false;
    engine::Engine engine(std::make_unique<engine::HeadlessBackend>(), config);
    InstallGameServices(engine);
    RegisterCombatScene(engine, {.playerIsBot = true,
                                 .playerStrategy = options.playerStrategy,
                                 .opponentStrategy = options.opponentStrategy});

    TraceFile trace;
    if (!trace.Open(engine, tracePath, options.seed)) return 1;
    MatchRecorder recorder(played);
    int arena = std::max(0, options.arena);
    MatchSeries series(engine, share.count,
                       {.beforeEachMatch =
                            [&] {
                                // played holds the finished matches of this share, so its size is
                                // the place of the next one. A share starting at 50 with 3 played
                                // gives index 53, the same number a single process would reach.
                                int index = share.first + static_cast<int>(played.size());
                                uint64_t seed = MatchSeed(options.seed, index);
                                engine.StartNextSceneAfresh(seed);
                                // The trace gets the very seed the scene starts with, so the two
                                // must be changed together.
                                trace.SetSeed(seed);
                                // Set again before each match, so the result of one cannot move
                                // the arena of the next.
                                ArenaController::Instance().SetProgress(arena, 0);
                            },
                        .afterEachMatch = [&recorder](std::optional<User> winner,
                                                      double seconds) { recorder.Finish(winner, seconds); }});
    // Hundreds of matches would each log their strategies; errors still show.
    auto level = spdlog::get_level();
    spdlog::set_level(spdlog::level::err);
    engine.Run();
    // This may be the main process, where RunSimulation still logs its closing line at info level.
    spdlog::set_level(level);
    // Closed in a statement of its own: inside the && below it would be skipped whenever a match
    // was left unfinished.
    bool traced = trace.Close();
    return series.AllFinished() && traced ? 0 : 1;
}

// Splits the matches into jobs shares in a row and plays each in a worker process; the merged list
// is in match order, as one process would have it.
int PlayInWorkers(const Options& options, const engine::EngineConfig& config, int jobs,
                  std::vector<SimulatedMatch>& played) {
    // Holds the workers' files and must last until the merge below has read them.
    engine::ScratchFolder scratch;
    auto matchesFile = [&](int w) { return scratch.path / fmt::format("matches-{}.txt", w); };
    auto traceFile = [&](int w) {
        return options.trace.empty() ? std::filesystem::path{}
                                     : scratch.path / fmt::format("trace-{}.jsonl", w);
    };
    std::vector<Share> shares;
    for (int w = 0; w < jobs; ++w) {
        // Each share ends where the next begins, so no match is lost or played twice: 10 matches
        // for 3 jobs give 0-2, 3-5 and 6-9. The product is taken in long long so that a large run
        // does not overflow.
        int first = static_cast<int>(static_cast<long long>(options.matches) * w / jobs);
        int end = static_cast<int>(static_cast<long long>(options.matches) * (w + 1) / jobs);
        shares.push_back({first, end - first});
    }
    // The function runs in the worker's process, where filling mine changes nothing in the parent.
    // That is why the matches travel by file, and a failed write turns the worker's code into 1.
    std::vector<int> codes = RunInWorkerProcesses(jobs, [&](int w) {
        std::vector<SimulatedMatch> mine;
        int code = PlayShare(options, config, shares[w], traceFile(w), mine);
        return WriteSimulatedMatches(matchesFile(w), mine) ? code : 1;
    });

    int result = 0;
    std::ofstream trace;
    if (!options.trace.empty()) trace.open(options.trace, std::ios::binary | std::ios::trunc);
    for (int w = 0; w < jobs; ++w) {
        // A negative code means the worker was killed, so its file is not read. A worker that
        // exits with an error but leaves a complete file still has its matches counted, and its
        // code goes into the result.
        auto matches = codes[w] < 0 ? std::nullopt : ReadSimulatedMatches(matchesFile(w), shares[w].count);
        if (!matches) {
            engine::Log::Error("Worker {} (matches {} to {}) failed before it handed its matches back ({})",
                               w, shares[w].first + 1, shares[w].first + shares[w].count,
                               codes[w] < 0 ? "killed" : fmt::format("exit code {}", codes[w]));
            result = 1;
            continue;
        }
        // Taking the workers in order, not as they finish, puts the list in match order.
        played.insert(played.end(), matches->begin(), matches->end());
        result = std::max(result, codes[w]);
        if (trace.is_open()) trace << std::ifstream(traceFile(w), std::ios::binary).rdbuf();
    }
    if (!options.trace.empty() && !(trace.flush() && trace.good())) {
        engine::Log::Error("Writing the trace file {} failed", options.trace.string());
        result = 1;
    }
    return result;
}

} // namespace

int RunSimulation(const Options& options, engine::EngineConfig config) {
    if (int refused = CheckStrategies(options, config)) return refused;
    // No more workers than matches, so that no share is empty: 8 jobs for 3 matches become 3.
    int jobs = std::min(WorkerCount(options.jobs), options.matches);
    auto started = std::chrono::steady_clock::now();
    std::vector<SimulatedMatch> played;
    // A single job plays the whole run here as one share and writes its trace straight to the
    // requested file.
    int result = jobs > 1 ? PlayInWorkers(options, config, jobs, played)
                          : PlayShare(options, config, {0, options.matches}, options.trace, played);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    // Printed even when the result is an error, and then covers only the matches that came back.
    SimulationSummary summary = SimulationSummary::Of(played);
    fmt::print("{}", FormatSummary(summary, options, options.json));
    std::fflush(stdout);
    // The mean times the count gives back the total game time, which divided by the wall time is
    // the speed-up logged below.
    double gameSeconds = summary.meanSeconds * summary.matches;
    engine::Log::Info("Simulated {} matches, {:.0f} s of game time, in {:.2f} s on {} process{} ({:.0f}x)",
                      summary.matches, gameSeconds, wall, std::max(1, jobs), jobs > 1 ? "es" : "",
                      wall > 0 ? gameSeconds / wall : 0);
    return result;
}

} // namespace tf::app
