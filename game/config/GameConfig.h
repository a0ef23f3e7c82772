#pragma once

#include "engine/core/Math.h"
#include "framework/core/ConfigAsset.h"
#include "framework/data/LanguageDefinition.h"
#include "game/config/EnemyStrategy.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace tf {

// The game's one configuration asset, resources/config/GameConfig.json. Reach it with GameConfig::Get():
// the file is read on first use (every field required; a missing or mistyped one is logged and the
// defaults below stay). Game code treats it as read-only; tests may tune fields through Get() and start
// over with Singletons::ResetAllForTests(). Templates, effects, materials and sounds are named by id.
class GameConfig : public ConfigAsset {
public:
    static GameConfig& Get();

    static constexpr const char* VIPNoAdsId = "vip_no_ads";
    static constexpr const char* BasicNoAdsId = "basic_no_ads";
    static constexpr const char* UpgradeVIPNoAdsId = "upgrade_vip_no_ads";

    // Round
    int Rounds = 3;
    int CogsStartMatch = 75;
    int CogsPerTurn = 50;
    int CogsCatchup = 50;
    int SCWin = 100;
    int SCLose = 50;
    float SuddenDeathTime = 60;
    // Units of one side on the field and in flight at most; 0 for no limit.
    int MaxUnitsPerSide = 0;
    int LeagueScoreOnWin = 2;
    int LeagueScoreOnLose = 1;

    // Game
    float CombatXSpawnSize = 10;
    engine::Vec2 CameraModeZooms{15, 25};
    engine::Vec2 EnemySceneYPos{0, 0};
    engine::Vec2 PlayerSceneYPos{0, 0};
    std::vector<float> SpawnerLevelMultipliers;
    EnemyStrategy OnboardingStrategy;
    std::vector<EnemyStrategy> EnemyStrategies;
    std::vector<int> ArenaThresholds;
    std::vector<int> TurnsPerArena;

    // Misc
    std::string TrailVFXPrefab;

    // Ads
    float StartAdFreeGameplayTime = 300;
    float SessionAdFreeGameplayTime = 300;
    float AdFreeGameplayInterval = 60;
    float TimerBannerSessionAdFree = 60;
    float FirstBannerSeconds = 300;
    int FreeDailyRVVideoCount = 3;

    // Body Containers
    std::vector<std::string> Bodies;
    std::vector<std::string> Hairs;
    std::vector<std::string> Heads;

    // Misc
    float TapAndHoldDelay = 0.15f;
    std::string FlashMaterial;

    // Localization
    std::vector<LanguageDefinition> Languages;

    // Fields of the idle-arcade and merge-grid modules, kept so the asset stays whole.
    int HarvestableLayer = 0;
    int EnemyLayer = 0;
    int EnvironmentWallLayer = 0;
    int AppNotifRequestLevel = 0;
    float CameraZoomPerRadiusUnit = 0;
    float CameraOrthoSizeBasic = 0;
    float CameraOrthoSizeAccelerating = 0;
    float CameraOrthoSizeSpeedboost = 0;
    float CameraZoomMult = 0;
    float CameraForwardOffset = 0;
    std::string PlayerMountedPrefab;
    std::string PlayerNotMountedPrefab;
    float SinkResourcesActivationDelay = 0;
    float SinkResourceAddStackDelay = 0;
    float CollectOfflineResourceEverySec = 0;
    float OrderContextUIProxDistanceSqr = 0;
    std::string HighlightVFX;
    std::string BuildingSmokeVFX;
    std::string BuildingConstructionVFX;
    std::string BuildingConstructionDoneVFX;
    std::string HighlightSFX;
    std::string HelloSFX;
    std::string ContructionSFX;
    float CellSize = 0;
    std::string CellHighlightPrefab;
    std::string CellPotentialMergePrefab;
    std::string CellMergePrefab;
    std::string CellLockPrefab;
    std::string MergeVFX;

    // VFX
    std::string ArrowIndicatorPrefab;

    // The multiplier at level, clamped into the list (which must not be empty).
    float GetSpawnerPowerMult(int level) const;
    // The turns per round in that arena, clamped into the list (which must not be empty).
    int GetTurnsForArena(int arenaIndex) const;
};

// Every field is required; vectors are {"x": .., "y": ..}.
void from_json(const nlohmann::json& j, GameConfig& config);
// Reads every field it can: a field that fails keeps its default and is told to onProblem, called
// while its error is being handled (so `throw;` passes it on, as from_json does with the first).
using OnConfigFieldProblem = std::function<void(const char* field, const nlohmann::json::exception& e)>;
void ReadGameConfig(const nlohmann::json& j, GameConfig& config, const OnConfigFieldProblem& onProblem);

} // namespace tf
