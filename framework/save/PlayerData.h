#pragma once

#include "engine/core/Event.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tf {

// The player-level state many screens share: the soft-currency wallet, the last played scene and
// the timers that pace interstitial adverts. It is also the one place that decides when the save
// file is written. Static: the state is loaded from the save database on first use.
class PlayerData {
public:
    static constexpr const char* SC_WALLET_KEY = "sc_wallet";
    static constexpr const char* AD_FREE_TIME = "ad_free_time";
    static constexpr const char* LAST_PLAYED_SCENE = "last_played_scene";

    using OnSCWalletChange = std::function<void(int64_t)>;

    // The advert pacing times of the game's configuration, in seconds.
    struct AdPacing {
        float StartAdFreeGameplayTime = 300;
        float SessionAdFreeGameplayTime = 300;
        float AdFreeGameplayInterval = 60;
    };
    // How the pacing times are found; the answer is kept once there is one. Without a source, or
    // while it finds no configuration, adverts are not held back.
    static void SetConfigSource(std::function<std::optional<AdPacing>()> source);

    static void EarnSC(int64_t value);
    static bool HasSC(int64_t value);
    static bool SpendSC(int64_t value);
    // Remembers the current scene and writes the save.
    static void SetLevelId(const std::string& id);
    static std::string GetLastPlayedScene();
    // Allows or forbids writing the save file.
    static void SetSave(bool save);
    static void Save();

    // Advances the three pacing timers by a frame's duration in game time.
    static void AddToAdFreeGameTime(float time);
    static void ResetAdFreeInterval();
    static void ResetAdFreeSessionTime();
    static void ResetAdFreeGameplay();
    // The advert-free time after the first start is over.
    static bool CanEnableAds();
    // An interstitial may be shown now.
    static bool CanShowAds();

    static int64_t scWallet();
    static std::string sceneLevelId();
    static float adFreeGameplayTime();
    static float adFreeSessionTime();
    static float adFreeGameplayInterval();
    static bool canSave();
    // Raised with the new balance after every change.
    static engine::Event<int64_t>& onSCWalletChange();

private:
    struct State;
    static State& Get();
    static std::optional<AdPacing> GameConfig();
    static void StoreWallet();
};

} // namespace tf
