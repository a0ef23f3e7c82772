/*
 * Reads the shipped data afresh and gathers what is wrong with it into one list. FindProblems
 * starts from the loader's own findings, then runs the JSON syntax check, the league check and the
 * game configuration reader. Only a configuration whose fields could all be read goes on to the
 * checks of its lists, the localisation and the records, because those depend on its values. A
 * syntax error is reported by CheckJsonAssets alone; the readers after it stay silent about it.
 */
#include "game/config/DataCheck.h"

#include "engine/storage/Resources.h"
#include "framework/core/Singleton.h"
#include "framework/data/CSVReader.h"
#include "framework/data/DataLoader.h"
#include "framework/data/JsonProblem.h"
#include "game/art/Art.h"
#include "game/config/GameConfig.h"
#include "game/config/GameConfigRanges.h"
#include "game/config/GameData.h"
#include "game/leagues/LeaderboardConfig.h"

#include <algorithm>
#include <filesystem>
#include <fmt/format.h>
#include <set>

namespace tf {

namespace {

using Problems = std::vector<DataProblem>;

const char* const GameConfigFile = "config/GameConfig.json";
const char* const LeaderboardConfigFile = "config/LeaderboardConfig.json";

// Every configuration asset must at least be JSON; the message names its line and column.
void CheckJsonAssets(Problems& problems) {
    // With an error code, a folder that cannot be opened gives an empty listing instead of an
    // exception.
    std::error_code ec;
    auto folder = engine::Resources::Root() / "config";
    std::vector<std::filesystem::path> files;
    for (auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory order is unspecified; sorting keeps the report in the same order from run to run.
    std::sort(files.begin(), files.end());
    for (auto& path : files) {
        std::string name = "config/" + path.filename().string();
        // A file that cannot be read becomes empty text, which is not valid JSON, so it is
        // reported below as well.
        std::string text = engine::Resources::ReadText(name).value_or("");
        try {
            [[maybe_unused]] auto parsed = nlohmann::json::parse(text);
        } catch (const nlohmann::json::parse_error& e) {
            problems.push_back(JsonProblem::FromParseError(name, text, e));
        }
    }
}

// Returns a configuration only when the file parses and no field fails. Range problems are added
// to the list but do not hold the configuration back.
std::optional<GameConfig> ReadGameConfig(Problems& problems) {
    auto text = engine::Resources::ReadText(GameConfigFile);
    if (!text) {
        problems.push_back({GameConfigFile, 0, 0, "", "the asset is missing"});
        return std::nullopt;
    }
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error&) {
        return std::nullopt; // already reported as JSON
    }
    // Every field that fails is told, not only the first.
    GameConfig config;
    bool complete = true;
    try {
        ReadGameConfig(json, config, [&](const char* field, const nlohmann::json::exception& e) {
            complete = false;
            problems.push_back(JsonProblem::FromFieldError(GameConfigFile, *text, field, e));
        });
    } catch (const std::exception& e) {
        // What escapes the per-field callback has no field to point at, so it is reported against
        // the whole file and ends the read.
        problems.push_back({GameConfigFile, 0, 0, "", e.what()});
        return std::nullopt;
    }
    // A failed field may still hold its default, and the later checks would then report faults
    // that only follow from this one.
    if (!complete) return std::nullopt;
    for (auto& problem : ApplyGameConfigRanges(config, *text))
        problems.push_back(std::move(problem));
    return config;
}

void CheckGameConfig(const GameConfig& config, Problems& problems) {
    auto fail = [&](std::string message) {
        problems.push_back({GameConfigFile, 0, 0, "", std::move(message)});
    };
    // Each pair is the name to print and the size to test. The loop does not stop at the first
    // empty list, so two empty lists give two problems.
    for (auto [name, size] : {std::pair{"SpawnerLevelMultipliers", config.SpawnerLevelMultipliers.size()},
                              std::pair{"EnemyStrategies", config.EnemyStrategies.size()},
                              std::pair{"ArenaThresholds", config.ArenaThresholds.size()},
                              std::pair{"TurnsPerArena", config.TurnsPerArena.size()},
                              std::pair{"Languages", config.Languages.size()}})
        if (size == 0) fail(fmt::format("{} must not be empty", name));
}

// Reports a missing list itself and returns nothing, so that callers can skip their comparison
// without a second message.
std::optional<std::vector<std::string>> ReadList(const std::string& name, Problems& problems) {
    // fmt::runtime skips the compile-time check of the pattern, so a mistake in locDataPath would
    // show only when this runs.
    std::string file = fmt::format(fmt::runtime(DataLoader::locDataPath), name);
    auto text = engine::Resources::ReadText(file + DataLoader::ListExtension);
    if (!text) {
        problems.push_back({file, 0, 0, "", "the localisation list is missing"});
        return std::nullopt;
    }
    return CSVReader::ReadPreprocessedArray(*text);
}

// A text list shorter or longer than the key list shifts no text, but leaves keys without one.
void CheckLocalisation(const GameConfig& config, Problems& problems) {
    auto keys = ReadList("LOCALIZATION_KEY", problems);
    // Without the keys there is nothing to count the texts against.
    if (!keys) return;
    std::set<std::string> seen;
    for (size_t i = 0; i < keys->size(); ++i) {
        const std::string& key = (*keys)[i];
        // insert gives false for a key already seen, so the repeat is reported and not the first
        // entry. Positions are printed from 1: index 4 reads as entry 5.
        if (!seen.insert(key).second)
            problems.push_back({"Data/Localization/LOCALIZATION_KEY", 0, 0, "",
                                fmt::format("entry {} '{}' is listed twice", i + 1, key)});
        // An editor's line feed at the end of the file sticks to the last key, which then never matches.
        if (key.find_first_of("\r\n") != std::string::npos)
            problems.push_back({"Data/Localization/LOCALIZATION_KEY", 0, 0, "",
                                fmt::format("entry {} '{}' holds a line break", i + 1, key)});
    }
    for (auto& language : config.Languages) {
        std::string name = "LOCALIZATION_" + language.Code;
        // Raises only a to z, whatever the locale, so a code such as pt-br gives
        // LOCALIZATION_PT-BR.
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return char(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c); });
        auto texts = ReadList(name, problems);
        // A missing list was reported by ReadList, so only lists that were read are counted here.
        if (texts && texts->size() != keys->size())
            problems.push_back({"Data/Localization/" + name, 0, 0, "",
                                fmt::format("{} texts for {} keys", texts->size(), keys->size())});
    }
}

// Checks the sheets against each other: units against arenas, gears and localisation keys, then
// arenas against their names. Messages start with the id of the record concerned, since no line or
// column is known here.
void CheckRecords(const GameConfig& config, Problems& problems) {
    auto& data = GameData::Get();
    auto& loader = DataLoader::Instance();
    std::string units = loader.FileName("UNITS");
    auto fail = [&](std::string file, const std::string& id, std::string message) {
        problems.push_back({std::move(file), 0, 0, "", fmt::format("{}: {}", id, message)});
    };
    for (const UnitData* unit : data.SortedUnitData) {
        // Known indices run from 0 to one below the number of thresholds: with five thresholds, 4
        // exists and 5 does not.
        bool arenaKnown =
            unit->UnlockArenaIndex >= 0 && size_t(unit->UnlockArenaIndex) < config.ArenaThresholds.size();
        // An empty threshold list is already one problem from CheckGameConfig; without this test
        // it would also be reported for each unit.
        if (!arenaKnown && !config.ArenaThresholds.empty())
            fail(units, unit->Id, fmt::format("unlock arena {} does not exist", unit->UnlockArenaIndex));
        // The link between a unit and its gear is the id alone: a unit called archer needs a gear
        // called spawner_gear_archer.
        if (!data.GetGearData("spawner_gear_" + unit->Id))
            fail(loader.FileName("GEARS"), unit->Id, "has no spawner gear");
        for (const auto& key : {"Unit_" + unit->Id, "Unit_" + unit->Id + "_description",
                                "Unit_" + unit->Id + "_description_short"})
            if (!loader.LocalizationData.Contains(key))
                fail("Data/Localization/LOCALIZATION_KEY", unit->Id, "no key " + key);
    }
    // The key must be built as in ArenaData::Name, which also puts the index in as it stands,
    // counted from 0.
    for (size_t i = 0; i < config.ArenaThresholds.size(); ++i)
        if (!loader.LocalizationData.Contains("Arena." + std::to_string(i)))
            fail("Data/Localization/LOCALIZATION_KEY", "Arena." + std::to_string(i),
                 "no name for this arena");
}

// The leagues must be there, each once, with a badge the game draws; the opponent search needs ten rows.
void CheckLeaderboardConfig(Problems& problems) {
    auto fail = [&](std::string message) {
        problems.push_back({LeaderboardConfigFile, 0, 0, "", std::move(message)});
    };
    auto text = engine::Resources::ReadText(LeaderboardConfigFile);
    if (!text) return fail("the asset is missing");
    LeaderboardConfig config;
    try {
        // Parsing and field conversion both throw here. The parse_error handler has to come first,
        // because that type is also a std::exception and the general handler would report the
        // syntax error a second time.
        config = nlohmann::json::parse(*text).get<LeaderboardConfig>();
    } catch (const nlohmann::json::parse_error&) {
        return; // already reported as JSON
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    // From here on a failed check only adds its message, so one run tells everything wrong with
    // the leagues.
    if (config.LeagueDatas.empty()) fail("LeagueDatas lists no league");
    if (config.RanksPerLeagues < 10)
        fail(fmt::format("RanksPerLeagues is {}; a table needs at least 10", config.RanksPerLeagues));
    std::set<std::string> ids;
    for (const LeagueData& league : config.LeagueDatas) {
        if (!ids.insert(league.Id).second) fail(fmt::format("the league id '{}' is used twice", league.Id));
        if (!Art::Get(league.Icon))
            fail(fmt::format("league '{}': no picture named '{}'", league.Id, league.Icon));
    }
}

} // namespace

std::vector<DataProblem> DataCheck::FindProblems() {
    Singletons::ResetAllForTests(); // a fresh read of everything, as a new run would
    // Fetched after the reset, so that the loader asked is the fresh one.
    auto& loader = DataLoader::Instance();
    // A copy of the loader's list, so what the checks append does not change the loader.
    Problems problems = loader.Problems();
    CheckJsonAssets(problems);
    CheckLeaderboardConfig(problems);
    auto config = ReadGameConfig(problems);
    // Whatever stopped the read is in the list by now: a syntax error from CheckJsonAssets,
    // anything else from ReadGameConfig.
    if (!config) return problems;
    CheckGameConfig(*config, problems);
    CheckLocalisation(*config, problems);
    CheckRecords(*config, problems);
    return problems;
}

} // namespace tf
