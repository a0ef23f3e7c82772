#include "app/Simulation.h"

#include "app/CombatSceneBuilder.h"
#include "app/GameServices.h"
#include "app/MatchSeries.h"
#include "app/MatchTrace.h"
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

namespace tf::app {

namespace {

// Counts what a match comes to: its units as they land, and its end.
class MatchRecorder {
public:
    explicit MatchRecorder(std::vector<SimulatedMatch>& out) : out(out) {
        start = CombatMatchController::Instance().onMatchStart.Add([this] {
            current = SimulatedMatch{};
            if (auto* combat = CombatMatchSceneController::Instance())
                landed = combat->onUnitLanded.Add([this](UnitBaseAI& unit) { ++current.units[unit.User()]; });
        });
    }

    void Finish(std::optional<User> winner, double gameSeconds) {
        current.winner = winner;
        current.rounds = CombatMatchController::Instance().GetTotalRoundCount();
        current.gameSeconds = gameSeconds;
        out.push_back(current);
    }

private:
    std::vector<SimulatedMatch>& out;
    SimulatedMatch current;
    engine::ScopedConnection start, landed;
};

std::pair<double, double> Wilson(int wins, int n) {
    if (n == 0) return {0, 0};
    constexpr double z = 1.96;
    double p = static_cast<double>(wins) / n;
    double denominator = 1 + z * z / n;
    double centre = (p + z * z / (2.0 * n)) / denominator;
    double half = z * std::sqrt(p * (1 - p) / n + z * z / (4.0 * n * n)) / denominator;
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

std::string StrategyName(const std::optional<int>& strategy) {
    if (!strategy) return "by arena";
    return *strategy < 0 ? "onboarding" : fmt::format("{}", *strategy);
}

nlohmann::json StrategyJson(const std::optional<int>& strategy) {
    return strategy ? nlohmann::json(*strategy) : nlohmann::json(nullptr);
}

} // namespace

SimulationSummary SimulationSummary::Of(const std::vector<SimulatedMatch>& matches) {
    SimulationSummary s;
    s.matches = static_cast<int>(matches.size());
    if (matches.empty()) return s;
    s.minRounds = s.maxRounds = matches.front().rounds;
    s.minSeconds = s.maxSeconds = matches.front().gameSeconds;
    for (const SimulatedMatch& m : matches) {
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
    int arena = std::max(0, options.arena);
    if (json) {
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

int RunSimulation(const Options& options, engine::EngineConfig config) {
    engine::ScratchFolder scratch;
    config.dataDir = scratch.path;
    engine::Engine engine(std::make_unique<engine::HeadlessBackend>(), config);
    int strategies = static_cast<int>(GameConfig::Get().EnemyStrategies.size());
    for (const auto& strategy : {options.playerStrategy, options.opponentStrategy})
        if (strategy && *strategy >= strategies) {
            engine::Log::Error(
                "There is no strategy {}: GameConfig.json has {} (0 to {}, or -1 for onboarding)", *strategy,
                strategies, strategies - 1);
            return 2;
        }
    InstallGameServices(engine);
    RegisterCombatScene(engine, {.playerIsBot = true,
                                 .playerStrategy = options.playerStrategy,
                                 .opponentStrategy = options.opponentStrategy});

    TraceFile trace;
    if (!trace.Open(engine, options.trace, options.seed)) return 1;
    std::vector<SimulatedMatch> played;
    MatchRecorder recorder(played);
    int arena = std::max(0, options.arena);
    MatchSeries series(engine, options.matches,
                       {.beforeEachMatch = [arena] { ArenaController::Instance().SetProgress(arena, 0); },
                        .afterEachMatch = [&recorder](std::optional<User> winner,
                                                      double seconds) { recorder.Finish(winner, seconds); }});
    auto started = std::chrono::steady_clock::now();
    // Hundreds of matches would each log their strategies; errors still show.
    auto level = spdlog::get_level();
    spdlog::set_level(spdlog::level::err);
    engine.Run();
    spdlog::set_level(level);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    bool traced = trace.Close();
    fmt::print("{}", FormatSummary(SimulationSummary::Of(played), options, options.json));
    engine::Log::Info("Simulated {:.0f} s of game time in {:.2f} s ({:.0f}x)", engine.time.time, wall,
                      wall > 0 ? engine.time.time / wall : 0);
    return series.AllFinished() && traced ? 0 : 1;
}

} // namespace tf::app
