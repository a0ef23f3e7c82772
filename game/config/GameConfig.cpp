/*
 * Loads the shipped configuration once and serves it through GameConfig::Get(). The first call
 * builds a singleton whose Initialize loads the asset, then lets ApplyGameConfigRanges replace and
 * report values a match cannot use. ReadGameConfig tries the fields one by one and hands each
 * failure to a callback; from_json is its strict form, which stops at the first. Both getters
 * index their lists through Clamped, so an index past either end still gives a value.
 */
#include "game/config/GameConfig.h"

#include "engine/core/Log.h"
#include "engine/storage/Resources.h"
#include "framework/core/Singleton.h"
#include "framework/data/WholeNumber.h"
#include "game/config/GameConfigRanges.h"

#include <algorithm>

namespace tf {

namespace {

// Owns the shipped asset for the run, so that resetting the singletons reads the file again.
struct ShippedGameConfig : Singleton<ShippedGameConfig> {
    GameConfig config;

protected:
    // A value out of range is logged and replaced, so the match still plays.
    void Initialize() override {
        if (!LoadConfigAsset("GameConfig", config)) return;
        // The raw text is read as well because parsed JSON no longer knows line and column, which
        // the range problems report.
        auto text = engine::Resources::ReadText("config/GameConfig.json").value_or("");
        for (auto& problem : ApplyGameConfigRanges(config, text))
            engine::Log::Error("Data: {}", problem.ToString());
    }
};

// An empty list (a broken asset) reads as the fallback instead of out of bounds.
template <class T>
T Clamped(const std::vector<T>& list, int index, T fallback) {
    // std::clamp needs a lower bound that is not above the upper one; an empty list would give it
    // 0 and -1.
    if (list.empty()) return fallback;
    return list[size_t(std::clamp(index, 0, int(list.size()) - 1))];
}

// Serves the field types without an overload of their own; the plain functions below win for int,
// vector<int> and Vec2.
template <class T>
void Read(const nlohmann::json& j, const char* name, T& field) {
    j.at(name).get_to(field);
}

// Kept apart from the template because the library's own conversion would quietly cut 2.5 to 2.
void Read(const nlohmann::json& j, const char* name, int& field) {
    GetWholeNumber(j.at(name), field);
}

void Read(const nlohmann::json& j, const char* name, std::vector<int>& field) {
    const auto& list = j.at(name);
    if (!list.is_array()) {
        list.get_to(field); // the library's own message
        return;
    }
    // Filled aside and moved in at the end, so an entry that throws leaves the field as it was.
    std::vector<int> read(list.size());
    for (size_t i = 0; i < list.size(); ++i)
        GetWholeNumber(list[i], read[i]);
    field = std::move(read);
}

void Read(const nlohmann::json& j, const char* name, engine::Vec2& field) {
    const auto& v = j.at(name);
    v.at("x").get_to(field.x);
    v.at("y").get_to(field.y);
}

} // namespace

GameConfig& GameConfig::Get() {
    return ShippedGameConfig::Instance().config;
}

// With three entries, level 7 reads entry 2 and level -1 reads entry 0.
float GameConfig::GetSpawnerPowerMult(int level) const {
    return Clamped(SpawnerLevelMultipliers, level, 1.0f);
}

int GameConfig::GetTurnsForArena(int arenaIndex) const {
    return Clamped(TurnsPerArena, arenaIndex, 1);
}

// One try per field lets the reading go on after a failure. The member's name doubles as the JSON
// key, so renaming a member also renames the key the asset must hold.
#define TF_READ(field)                                                                                       \
    try {                                                                                                    \
        Read(j, #field, c.field);                                                                            \
    } catch (const nlohmann::json::exception& e) {                                                           \
        onProblem(#field, e);                                                                                \
    }

// The bare throw works only because onProblem runs inside the catch block. Fields listed before
// the failing one have already been written to c.
void from_json(const nlohmann::json& j, GameConfig& c) {
    ReadGameConfig(j, c, [](const char*, const nlohmann::json::exception&) { throw; });
}

// A new member needs a line here, or it keeps its initial value whatever the asset says.
void ReadGameConfig(const nlohmann::json& j, GameConfig& c, const OnConfigFieldProblem& onProblem) {
    TF_READ(Rounds);
    TF_READ(CogsStartMatch);
    TF_READ(CogsPerTurn);
    TF_READ(CogsCatchup);
    TF_READ(SCWin);
    TF_READ(SCLose);
    TF_READ(SuddenDeathTime);
    TF_READ(MaxUnitsPerSide);
    TF_READ(LeagueScoreOnWin);
    TF_READ(LeagueScoreOnLose);

    TF_READ(CombatXSpawnSize);
    TF_READ(CameraModeZooms);
    TF_READ(EnemySceneYPos);
    TF_READ(PlayerSceneYPos);
    TF_READ(SpawnerLevelMultipliers);
    TF_READ(OnboardingStrategy);
    TF_READ(EnemyStrategies);
    TF_READ(ArenaThresholds);
    TF_READ(TurnsPerArena);

    TF_READ(TrailVFXPrefab);

    TF_READ(StartAdFreeGameplayTime);
    TF_READ(SessionAdFreeGameplayTime);
    TF_READ(AdFreeGameplayInterval);
    TF_READ(TimerBannerSessionAdFree);
    TF_READ(FirstBannerSeconds);
    TF_READ(FreeDailyRVVideoCount);

    TF_READ(Bodies);
    TF_READ(Hairs);
    TF_READ(Heads);
    TF_READ(TapAndHoldDelay);
    TF_READ(FlashMaterial);
    TF_READ(Languages);

    TF_READ(HarvestableLayer);
    TF_READ(EnemyLayer);
    TF_READ(EnvironmentWallLayer);
    TF_READ(AppNotifRequestLevel);
    TF_READ(CameraZoomPerRadiusUnit);
    TF_READ(CameraOrthoSizeBasic);
    TF_READ(CameraOrthoSizeAccelerating);
    TF_READ(CameraOrthoSizeSpeedboost);
    TF_READ(CameraZoomMult);
    TF_READ(CameraForwardOffset);
    TF_READ(PlayerMountedPrefab);
    TF_READ(PlayerNotMountedPrefab);
    TF_READ(SinkResourcesActivationDelay);
    TF_READ(SinkResourceAddStackDelay);
    TF_READ(CollectOfflineResourceEverySec);
    TF_READ(OrderContextUIProxDistanceSqr);
    TF_READ(HighlightVFX);
    TF_READ(BuildingSmokeVFX);
    TF_READ(BuildingConstructionVFX);
    TF_READ(BuildingConstructionDoneVFX);
    TF_READ(HighlightSFX);
    TF_READ(HelloSFX);
    TF_READ(ContructionSFX);
    TF_READ(CellSize);
    TF_READ(CellHighlightPrefab);
    TF_READ(CellPotentialMergePrefab);
    TF_READ(CellMergePrefab);
    TF_READ(CellLockPrefab);
    TF_READ(MergeVFX);

    TF_READ(ArrowIndicatorPrefab);
}

#undef TF_READ

} // namespace tf
