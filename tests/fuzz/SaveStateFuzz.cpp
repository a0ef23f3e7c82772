#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/KeyValueStore.h"
#include "framework/core/Singleton.h"
#include "framework/save/Database.h"
#include "framework/save/DateTime.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

struct Rank {
    std::string Name;
    int Score = 0;
};
TF_SAVED_RECORD(Rank, Name, Score)

// An engine on an empty data folder: with no save file there, the key-value copy is what loads,
// so every input is loaded from memory.
void StartEngine() {
    std::string folder = (std::filesystem::temp_directory_path() / "tickforge-fuzz-XXXXXX").string();
    if (!mkdtemp(folder.data())) std::abort();
    tf::engine::EngineConfig config;
    config.dataDir = folder;
    static auto engine =
        std::make_unique<tf::engine::Engine>(std::make_unique<tf::engine::HeadlessBackend>(), config);
}

tf::Database& Load(const std::string& text) {
    tf::Singletons::ResetAllForTests();
    tf::engine::KeyValueStore::Current().SetString(tf::Database::KeyValueCopyKey, text);
    return tf::Database::Instance();
}

// One typed read of each kind; the seeds and the dictionary name these keys.
void ReadEveryType(tf::Database& db) {
    db.GetData<int>("int", 0);
    db.GetData<int64_t>("long", 0);
    db.GetData<float>("float", 0);
    db.GetData<bool>("bool", false);
    db.GetData<std::string>("string", "");
    db.GetData("list", std::vector<std::string>{});
    db.GetData("set", std::set<std::string>{});
    db.GetData("date", tf::DateTime{});
    db.GetData<std::shared_ptr<Rank>>("rank", nullptr);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    spdlog::set_level(spdlog::level::off);
    StartEngine();
    return 0;
}

// Any text as the saved state: it loads or is refused, typed reads answer a value or the default,
// and what is then written loads again and is written the same.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& db = Load(std::string(reinterpret_cast<const char*>(data), size));
    ReadEveryType(db);
    std::string written = db.SaveText();
    auto& reloaded = Load(written);
    ReadEveryType(reloaded);
    if (reloaded.SaveText() != written) __builtin_trap();
    return 0;
}
