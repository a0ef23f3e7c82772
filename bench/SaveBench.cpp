#include "engine/core/Log.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/ScratchFolder.h"
#include "framework/core/Singleton.h"
#include "framework/save/Database.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// An engine on a fresh data folder below `parent`, removed again when the benchmark ends.
class SaveRig {
public:
    explicit SaveRig(const std::filesystem::path& parent) : folder(parent) {
        tf::engine::EngineConfig config;
        config.dataDir = folder.path;
        engine =
            std::make_unique<tf::engine::Engine>(std::make_unique<tf::engine::HeadlessBackend>(), config);
        tf::Singletons::ResetAllForTests();
    }
    ~SaveRig() {
        tf::Singletons::ResetAllForTests();
        engine.reset();
    }

    // 200 persistent keys of the kinds the game saves: levels, timers, names, lists of ids.
    static void Fill(tf::Database& db) {
        for (int i = 0; i < 200; ++i) {
            std::string key = "unit_level_" + std::to_string(i);
            switch (i % 4) {
            case 0:
                db.SetData(key, i * 37, true);
                break;
            case 1:
                db.SetData(key, i * 0.37f, true);
                break;
            case 2:
                db.SetData(key, "a_saved_text_of_the_player_number_" + std::to_string(i), true);
                break;
            default:
                db.SetData(
                    key,
                    std::vector<std::string>{"basic_no_ads", "unit_soldier_upgrade_" + std::to_string(i)},
                    true);
            }
        }
    }

    tf::engine::ScratchFolder folder;
    std::unique_ptr<tf::engine::Engine> engine;
};

std::filesystem::path Parent(int onDisk) {
    return onDisk ? std::filesystem::temp_directory_path() : std::filesystem::path("/dev/shm");
}

// Arg 1: the data folder is on the disk of the temporary folder, so the time includes the flushes;
// arg 0: it is in memory (/dev/shm), which leaves the serialising and the writing.
void BM_ForceWriteSave(benchmark::State& state) {
    SaveRig rig(Parent(static_cast<int>(state.range(0))));
    auto& db = tf::Database::Instance();
    SaveRig::Fill(db);
    for (auto _ : state)
        benchmark::DoNotOptimize(db.ForceWriteSave());
    state.counters["json_bytes"] = static_cast<double>(db.SaveText().size());
}
BENCHMARK(BM_ForceWriteSave)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_SaveText(benchmark::State& state) {
    SaveRig rig(Parent(0));
    auto& db = tf::Database::Instance();
    SaveRig::Fill(db);
    for (auto _ : state)
        benchmark::DoNotOptimize(db.SaveText());
}
BENCHMARK(BM_SaveText)->Unit(benchmark::kMicrosecond);

// Construction and Initialize of the database: reads the save file, checks and parses it.
void BM_Initialize(benchmark::State& state) {
    SaveRig rig(Parent(static_cast<int>(state.range(0))));
    SaveRig::Fill(tf::Database::Instance());
    tf::Database::Instance().ForceWriteSave();
    for (auto _ : state) {
        tf::Singletons::ResetAllForTests();
        benchmark::DoNotOptimize(tf::Database::Instance().GetData("unit_level_0", -1));
    }
}
BENCHMARK(BM_Initialize)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
