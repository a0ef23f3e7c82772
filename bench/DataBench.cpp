#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/runtime/Engine.h"
#include "framework/core/Singleton.h"
#include "framework/data/DataLoader.h"
#include "game/config/GameData.h"
#include "merge/config/MergeData.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The loader as the game builds it at start: every shipped sheet, the localisation of one language
// and the merge-grid levels with their layers, read from the resource folder.
void BM_DataLoaderConstruction(benchmark::State& state) {
    tf::engine::Engine engine{std::make_unique<tf::engine::HeadlessBackend>(),
                              tf::engine::EngineConfig{.resourcesDir = TICKFORGE_TEST_RESOURCES}};
    tf::GameData::Register();
    tf::MergeData::Register();
    for (auto _ : state) {
        tf::Singletons::ResetAllForTests();
        auto& loader = tf::DataLoader::Instance();
        benchmark::DoNotOptimize(loader.LocalizationData.size());
    }
    state.counters["units"] = double(tf::GameData::Get().UnitData.size());
    state.counters["texts"] = double(tf::DataLoader::Instance().LocalizationData.size());
    tf::Singletons::ResetAllForTests();
    tf::DataLoader::RegisterPart(tf::DataLoader::Step::Game, nullptr);
    tf::DataLoader::RegisterPart(tf::DataLoader::Step::Merge, nullptr);
}
BENCHMARK(BM_DataLoaderConstruction)->Unit(benchmark::kMicrosecond);

// The table reader alone, on a units sheet of 500 rows.
void BM_ReadTable(benchmark::State& state) {
    std::string text =
        "id,icon,baseDamage,baseHealth,baseCost,damagePerLevel,healthPerLevel,costPerLevel,range,"
        "damageDelay,spawnLanePerc,baseMovementSpeed,threshold,unlockArena,unlockBattle,modifier";
    for (int i = 0; i < 500; ++i)
        text +=
            "\nunit_" + std::to_string(i) + ",icon,10,60,100,2,12,50,1.6,1.0,0.25,150,3,0,0,DamageModifier";
    for (auto _ : state)
        benchmark::DoNotOptimize(tf::CSVReader::ReadTable(text));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ReadTable)->Unit(benchmark::kMicrosecond);

} // namespace
