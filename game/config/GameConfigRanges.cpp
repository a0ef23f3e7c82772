/*
 * Checks a loaded configuration value by value, putting a usable default in place of each one out
 * of range and collecting a problem for it. ApplyGameConfigRanges walks the fields and passes each
 * with its JSON pointer to a Ranges object, whose three tests all end in Replace on failure. The
 * pointer ties a value to its place in the text, so it must match the asset's own keys and list
 * indexes.
 */
#include "game/config/GameConfigRanges.h"

#include "framework/data/JsonPositions.h"

#include <optional>

#include <fmt/format.h>

namespace tf {

namespace {

// Only named in the reports; the text itself comes from the caller.
constexpr const char* File = "config/GameConfig.json";

class Ranges {
public:
    // Keeps a view, not a copy: the text must outlive this object, since it may be parsed as late
    // as the last check.
    explicit Ranges(std::string_view text) : text(text) {}

    // T is deduced from value, min and fallback alike, so all three must have the same type.
    template <class T>
    void AtLeast(const std::string& pointer, T& value, T min, T fallback) {
        if (value < min) Replace(pointer, value, fallback, fmt::format("must be at least {}", min));
    }
    // The bound itself fails: 0 is not above 0. Testing the negated condition makes a NaN fail
    // too, as in Between.
    void Above(const std::string& pointer, float& value, float min, float fallback) {
        if (!(value > min)) Replace(pointer, value, fallback, fmt::format("must be above {}", min));
    }
    void Between(const std::string& pointer, float& value, float min, float max, float fallback) {
        if (!(value >= min && value <= max))
            Replace(pointer, value, fallback, fmt::format("must be from {} to {}", min, max));
    }

    std::vector<DataProblem> problems;

private:
    // Reports first and overwrites last, because the problem quotes the rejected value.
    template <class T>
    void Replace(const std::string& pointer, T& value, T fallback, const std::string& rule) {
        // Mapped only when a value is out of range: a file within range pays nothing for it.
        if (!positions) positions.emplace(text);
        auto at = positions->Of(pointer);
        // The substr drops the pointer's leading slash. Rounds of 0 reads "Rounds must be at least
        // 1; 3 is used".
        problems.push_back({File, at.Line, at.Column, fmt::format("{}", value),
                            fmt::format("{} {}; {} is used", pointer.substr(1), rule, fallback)});
        value = fallback;
    }

    std::string_view text;
    std::optional<JsonPositions> positions;
};

// Used for the onboarding strategy and each list entry; at is the pointer of the strategy object,
// such as "/EnemyStrategies/2". A MergeChance of 1.5 there goes back to 0.85.
void Strategy(Ranges& r, const std::string& at, EnemyStrategy& s) {
    const EnemyStrategy d;
    r.AtLeast(at + "/ExtraCogsAtStart", s.ExtraCogsAtStart, 0, d.ExtraCogsAtStart);
    r.AtLeast(at + "/ExtraCogsPerTurn", s.ExtraCogsPerTurn, 0, d.ExtraCogsPerTurn);
    r.AtLeast(at + "/MergeMinimumPieces", s.MergeMinimumPieces, 0, d.MergeMinimumPieces);
    r.AtLeast(at + "/ExtraUnitLevels", s.ExtraUnitLevels, 0, d.ExtraUnitLevels);
    r.AtLeast(at + "/BuyLimitPerTurn", s.BuyLimitPerTurn, 0, d.BuyLimitPerTurn);
    r.Between(at + "/MergeChance", s.MergeChance, 0, 1, d.MergeChance);
    r.Between(at + "/ReconnectChance", s.ReconnectChance, 0, 1, d.ReconnectChance);
    r.Between(at + "/TickerConnectChance", s.TickerConnectChance, 0, 1, d.TickerConnectChance);
    r.Between(at + "/SpawnAtTickerChance", s.SpawnAtTickerChance, 0, 1, d.SpawnAtTickerChance);
}

} // namespace

std::vector<DataProblem> ApplyGameConfigRanges(GameConfig& c, std::string_view text) {
    // A freshly built object holds the initial values. GameConfig::Get() could not stand in for
    // it, as this runs while the singleton behind Get() is still initializing.
    const GameConfig d;
    Ranges r(text);
    r.AtLeast("/Rounds", c.Rounds, 1, d.Rounds);
    r.AtLeast("/CogsStartMatch", c.CogsStartMatch, 0, d.CogsStartMatch);
    r.AtLeast("/CogsPerTurn", c.CogsPerTurn, 0, d.CogsPerTurn);
    r.AtLeast("/CogsCatchup", c.CogsCatchup, 0, d.CogsCatchup);
    r.AtLeast("/SCWin", c.SCWin, 0, d.SCWin);
    r.AtLeast("/SCLose", c.SCLose, 0, d.SCLose);
    r.AtLeast("/MaxUnitsPerSide", c.MaxUnitsPerSide, 0, d.MaxUnitsPerSide);
    r.AtLeast("/LeagueScoreOnWin", c.LeagueScoreOnWin, 0, d.LeagueScoreOnWin);
    r.AtLeast("/LeagueScoreOnLose", c.LeagueScoreOnLose, 0, d.LeagueScoreOnLose);
    r.Above("/SuddenDeathTime", c.SuddenDeathTime, 0, d.SuddenDeathTime);
    r.Above("/CombatXSpawnSize", c.CombatXSpawnSize, 0, d.CombatXSpawnSize);
    r.Above("/CameraModeZooms/x", c.CameraModeZooms.x, 0, d.CameraModeZooms.x);
    r.Above("/CameraModeZooms/y", c.CameraModeZooms.y, 0, d.CameraModeZooms.y);
    // The lists start out empty, so their entries have no initial value to fall back on and take
    // 1.
    for (size_t i = 0; i < c.SpawnerLevelMultipliers.size(); ++i)
        r.Above(fmt::format("/SpawnerLevelMultipliers/{}", i), c.SpawnerLevelMultipliers[i], 0, 1.0f);
    for (size_t i = 0; i < c.ArenaThresholds.size(); ++i)
        r.AtLeast(fmt::format("/ArenaThresholds/{}", i), c.ArenaThresholds[i], 1, 1);
    for (size_t i = 0; i < c.TurnsPerArena.size(); ++i)
        r.AtLeast(fmt::format("/TurnsPerArena/{}", i), c.TurnsPerArena[i], 1, 1);
    Strategy(r, "/OnboardingStrategy", c.OnboardingStrategy);
    for (size_t i = 0; i < c.EnemyStrategies.size(); ++i)
        Strategy(r, fmt::format("/EnemyStrategies/{}", i), c.EnemyStrategies[i]);
    // A member of a local is not moved implicitly on return; without std::move the list would be
    // copied.
    return std::move(r.problems);
}

} // namespace tf
