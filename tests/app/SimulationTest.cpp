/*
 * Checks the match simulation from its arithmetic up to whole runs: the summary figures, the file
 * that carries matches back from a worker, the worker processes, and then RunSimulation itself.
 * The whole runs go through one helper, which captures standard output and reads the trace as one
 * JSON object per line, so that tests can hold the printed figures against the recorded events.
 * Singletons, the captured log and the processor affinity belong to the process, so they are reset
 * or restored around the runs that touch them.
 */
#include "app/Simulation.h"
#include "app/CommandLine.h"
#include "app/WorkerProcesses.h"
#include "engine/core/Log.h"
#include "framework/core/Singleton.h"
#include "tests/app/AppTestRuns.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sched.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace tf::app {
namespace {

// An empty winner stands for a match that was stopped undecided; the last two numbers are the
// units of the player and of the opponent.
SimulatedMatch Match(std::optional<User> winner, int rounds, double seconds, int player, int opponent) {
    return {winner, rounds, seconds, {{User::Player, player}, {User::Opponent, opponent}}};
}

// The unfinished match counts in every average: the win rate is 2 / 4, not 2 / 3, and the mean
// time is (200 + 400 + 300 + 1800) / 4 = 675. Units work the same way, (100 + 50 + 60 + 10) / 4 =
// 55 for the player.
TEST(SimulationTest, TheSummaryCountsAveragesAndBoundsTheWinRate) {
    SimulationSummary s =
        SimulationSummary::Of({Match(User::Player, 3, 200, 100, 80), Match(User::Opponent, 5, 400, 50, 120),
                               Match(User::Player, 4, 300, 60, 40), Match(std::nullopt, 2, 1800, 10, 0)});
    EXPECT_EQ(s.matches, 4);
    EXPECT_EQ(s.playerWins, 2);
    EXPECT_EQ(s.opponentWins, 1);
    EXPECT_EQ(s.unfinished, 1);
    EXPECT_DOUBLE_EQ(s.playerWinRate, 0.5);
    // With z = 1.96 the interval is centred on 0.5 and reaches 0.35 to each side.
    EXPECT_NEAR(s.playerWinLow, 0.150, 1e-3) << "Wilson interval of 2 in 4";
    EXPECT_NEAR(s.playerWinHigh, 0.850, 1e-3);
    EXPECT_DOUBLE_EQ(s.meanRounds, 3.5);
    EXPECT_EQ(s.minRounds, 2);
    EXPECT_EQ(s.maxRounds, 5);
    EXPECT_DOUBLE_EQ(s.meanSeconds, 675);
    EXPECT_DOUBLE_EQ(s.minSeconds, 200);
    EXPECT_DOUBLE_EQ(s.maxSeconds, 1800);
    EXPECT_DOUBLE_EQ(s.meanPlayerUnits, 55);
    EXPECT_DOUBLE_EQ(s.meanOpponentUnits, 60);

    SimulationSummary none =
        SimulationSummary::Of(std::vector<SimulatedMatch>(10, Match(User::Opponent, 3, 1, 0, 0)));
    // EXPECT_DOUBLE_EQ against zero leaves practically no tolerance, so the lower bound must not
    // keep a rounding residue. The upper one is 0.384 / 1.384, from z squared over n with n = 10.
    EXPECT_DOUBLE_EQ(none.playerWinLow, 0);
    EXPECT_NEAR(none.playerWinHigh, 0.278, 1e-3) << "no win in 10 still leaves room";
    EXPECT_EQ(SimulationSummary::Of({}).matches, 0);
}

TEST(SimulationTest, AWorkersMatchesComeBackAsTheyWerePlayed) {
    // A match stopped at the time limit after a won one: nothing of the first may stick to it.
    std::vector<SimulatedMatch> played = {Match(User::Opponent, 5, 0.1 + 0.2, 41, 7),
                                          Match(std::nullopt, 2, 1800.25, 0, 3),
                                          Match(User::Player, 3, 1e-9, 9, 0)};
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("tickforge-matches-" + std::to_string(::getpid()) + ".txt");
    ASSERT_TRUE(WriteSimulatedMatches(file, played));
    auto back = ReadSimulatedMatches(file, 3);
    // Asked for one match more than the file holds, the reader must return nothing at all, not the
    // three it could read. This has to run before the file is removed.
    EXPECT_FALSE(ReadSimulatedMatches(file, 4)) << "a worker that stopped early has fewer lines";
    std::filesystem::remove(file);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), played.size());
    for (size_t i = 0; i < played.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ((*back)[i].winner, played[i].winner);
        EXPECT_EQ((*back)[i].rounds, played[i].rounds);
        // Plain equality on purpose: 0.1 + 0.2 needs 17 significant digits to survive as text, and
        // 1e-9 would come back as 0 from a fixed six decimals.
        EXPECT_EQ((*back)[i].gameSeconds, played[i].gameSeconds) << "bit for bit";
        EXPECT_EQ((*back)[i].units, played[i].units);
    }
}

TEST(SimulationTest, AWorkerThatThrowsEndsWithAFailureTheOthersStillGiveTheirs) {
    std::vector<int> codes = RunInWorkerProcesses(4, [](int worker) {
        if (worker == 1) throw std::runtime_error("no resources");
        // Works only because each worker is a process; in a thread this would end the test
        // program.
        if (worker == 2) std::abort();
        return 10 + worker;
    });
    // Ordered by worker, not by who finished first: 10 + 0, then 1 for the exception, -1 for the
    // abort, and 10 + 3.
    EXPECT_EQ(codes, (std::vector<int>{10, 1, -1, 13}));
}

// A simulation in this process, as `tickforge --simulate` runs it, with its printout and its trace.
struct Simulated {
    int exitCode = -1;
    std::string printed;
    std::vector<nlohmann::json> trace;
};

// Takes the options by value, so the flag and trace path set here do not reach the caller, who can
// change one field and run again.
Simulated Simulate(Options options) {
    testing::StartOverAsAFreshProcess();
    options.simulate = true;
    // One file per test and process: ctest runs the tests of this file side by side, and other
    // checkouts may run the same test at the same time.
    options.trace =
        std::filesystem::temp_directory_path() /
        (std::string("tickforge-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
         std::to_string(::getpid()) + ".jsonl");
    engine::EngineConfig config;
    config.seed = options.seed;
    config.resourcesDir = TICKFORGE_TEST_RESOURCES;
    Simulated out;
    ::testing::internal::CaptureStdout();
    // The capture spans this call alone, so the printout holds what the run wrote and nothing from
    // the test around it.
    out.exitCode = RunSimulation(options, config);
    out.printed = ::testing::internal::GetCapturedStdout();
    // If the run wrote no trace, the stream fails to open, the loop reads nothing and the trace
    // stays empty; removing a file that does not exist is no error either.
    std::ifstream in(options.trace);
    for (std::string line; std::getline(in, line);)
        out.trace.push_back(nlohmann::json::parse(line));
    std::filesystem::remove(options.trace);
    Singletons::ResetAllForTests();
    return out;
}

TEST(SimulationTest, BothBoardsPlayTheirStrategiesInTheChosenArenaAndTheFiguresAddUp) {
    Options options;
    options.matches = 2;
    options.arena = 1;
    options.playerStrategy = 0;
    options.opponentStrategy = 2;
    options.json = true;
    Simulated run = Simulate(options);
    ASSERT_EQ(run.exitCode, 0);

    // Parsing throws on stray text, so this also proves that the figures are the only thing
    // printed with the JSON option.
    nlohmann::json figures = nlohmann::json::parse(run.printed);
    EXPECT_EQ(figures["matches"], 2);
    EXPECT_EQ(figures["arena"], 1);
    EXPECT_EQ(figures["player_strategy"], 0);
    EXPECT_EQ(figures["opponent_strategy"], 2);
    EXPECT_EQ(figures["player_wins"].get<int>() + figures["opponent_wins"].get<int>(), 2);
    EXPECT_EQ(figures["unfinished"], 0);
    EXPECT_GE(figures["rounds_per_match"]["min"].get<int>(), 3);

    std::map<std::string, int> bought, landed;
    testing::Purses purses;
    int starts = 0;
    for (const auto& line : run.trace) {
        SCOPED_TRACE(line.dump());
        std::string ev = line["ev"];
        if (ev == "match_start") {
            ++starts;
            EXPECT_EQ(line["arena"], 1) << "every match in the chosen arena";
            EXPECT_EQ(line["arena_wins"], 0);
            EXPECT_NE(line["player_strategy"], line["strategy"]);
        }
        purses.Read(line);
        if (ev == "gear_bought") ++bought[line["side"]];
        if (ev == "unit_landed") ++landed[line["side"]];
    }
    EXPECT_EQ(starts, 2);
    EXPECT_GT(bought["player"], 0) << "the player's board is played too";
    EXPECT_GT(bought["opponent"], 0);
    // Divided by 2.0 to keep the half: 51 units landed in two matches make 25.5 per match, where
    // integer division would give 25.
    double perMatch = (landed["player"] + landed["opponent"]) / 2.0;
    EXPECT_NEAR(figures["units_per_match"]["player"].get<double>() +
                    figures["units_per_match"]["opponent"].get<double>(),
                perMatch, 1e-9)
        << "the figures count the units the trace saw land";
}

TEST(SimulationTest, WorkerProcessesGiveTheFiguresAndTheTraceOfOneProcess) {
    Options options;
    options.matches = 4;
    options.arena = 2;
    options.seed = 11;
    options.json = true;
    options.jobs = 1;
    Simulated alone = Simulate(options);
    options.jobs = 3; // shares of 1, 1 and 2 matches
    Simulated shared = Simulate(options);
    ASSERT_EQ(alone.exitCode, 0);
    ASSERT_EQ(shared.exitCode, 0);
    // Equal text means that the printout may not depend on the number of jobs or on how long the
    // run took.
    EXPECT_EQ(shared.printed, alone.printed);
    ASSERT_EQ(shared.trace.size(), alone.trace.size());
    for (size_t i = 0; i < alone.trace.size(); ++i)
        ASSERT_EQ(shared.trace[i], alone.trace[i]) << "trace line " << i + 1;

    // The matches differ from each other: each draws from a seed of its own, the run's for the first,
    // and its trace names it.
    std::vector<nlohmann::json> ends;
    std::set<uint64_t> seeds;
    for (const auto& line : alone.trace) {
        if (line["ev"] == "match_end") ends.push_back(line);
        if (line["ev"] == "match_start") {
            // The set is empty only at the first match_start, which must carry the run's own seed;
            // the later ones only have to differ.
            if (seeds.empty()) {
                EXPECT_EQ(line["seed"], 11);
            }
            seeds.insert(line["seed"].get<uint64_t>());
        }
    }
    ASSERT_EQ(ends.size(), 4u);
    EXPECT_EQ(seeds.size(), 4u);
    EXPECT_NE(nlohmann::json::parse(alone.printed)["match_seconds"]["min"],
              nlohmann::json::parse(alone.printed)["match_seconds"]["max"]);
}

TEST(SimulationTest, MoreJobsThanCoresRunOnTheCoresWithAWarning) {
    cpu_set_t all, one;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    CPU_ZERO(&one);
    // Takes the first core this process may use, since core 0 can be outside its allowed set and
    // pinning to it would then fail.
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &all)) {
            CPU_SET(cpu, &one);
            break;
        }
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    Options options;
    options.matches = 2;
    options.jobs = 8;
    engine::Log::ClearCaptured();
    Simulated run = Simulate(options);
    // Restored before the checks, so that later tests in this process get all their cores back
    // whatever the outcome.
    sched_setaffinity(0, sizeof all, &all);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(engine::Log::WasLogged("--jobs 8 is more than the 1 cores", spdlog::level::warn));
    EXPECT_TRUE(engine::Log::WasLogged("on 1 process ("));
}

TEST(SimulationTest, AStrategyBeyondTheConfiguredOnesIsRefusedBeforeAnyMatch) {
    Options options;
    // Set directly, without the command line parser, so the refusal tested here is RunSimulation's
    // own.
    options.opponentStrategy = 99;
    Simulated run = Simulate(options);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.printed.empty());
    EXPECT_TRUE(run.trace.empty());
}

TEST(SimulationTest, TheFlagsParseAndBadStrategiesAreRefused) {
    using testing::Parse;
    auto options = Parse({"--simulate", "--matches", "50", "--arena", "3", "--player-strategy", "-1",
                          "--opponent-strategy", "4", "--json"});
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->simulate);
    // Here -1 is a value although it starts with a dash, while -2 is refused below.
    EXPECT_EQ(options->playerStrategy, -1);
    EXPECT_EQ(options->opponentStrategy, 4);
    EXPECT_TRUE(options->json);
    EXPECT_EQ(Parse({"--simulate", "--jobs", "6"})->jobs, 6);
    auto defaults = Parse({"--simulate"});
    ASSERT_TRUE(defaults);
    EXPECT_FALSE(defaults->playerStrategy);
    EXPECT_FALSE(defaults->opponentStrategy);
    // Zero is only the default; given explicitly, as in the list below, it is refused.
    EXPECT_EQ(defaults->jobs, 0) << "as many workers as cores";
    for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{{"--player-strategy", "-2"},
                                                                              {"--opponent-strategy", "x"},
                                                                              {"--player-strategy"},
                                                                              {"--jobs", "0"},
                                                                              {"--jobs"}})
        EXPECT_FALSE(Parse(bad)) << bad[0];
}

} // namespace
} // namespace tf::app
