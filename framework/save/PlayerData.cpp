/*
 * Keeps the wallet, the last scene and the advert timers in one State, which is filled from
 * Database and reached through Get. A wallet change goes to the State, then to Database, then to
 * the listeners. Forcing the save file out is left to Save, which does nothing while canSave is
 * false. The advert checks compare the timers with a configuration that GameConfig fetches when it
 * is first needed.
 */
#include "framework/save/PlayerData.h"

#include "framework/core/Singleton.h"
#include "framework/save/Database.h"

namespace tf {

struct PlayerData::State : Singleton<PlayerData::State> {
    int64_t scWallet = 0;
    std::string sceneLevelId;
    float adFreeGameplayTime = 0;
    float adFreeSessionTime = 0;
    float adFreeGameplayInterval = 0;
    bool canSave = true;
    engine::Event<int64_t> onSCWalletChange;
    std::optional<AdPacing> gameConfig;
    std::function<std::optional<AdPacing>()> configSource;

    void Initialize() override {
        auto& database = Database::Instance();
        scWallet = database.GetData<int64_t>(SC_WALLET_KEY, 0);
        adFreeGameplayTime = database.GetData<float>(AD_FREE_TIME, 0);
        // GetLastPlayedScene reads Database directly and not through Get, so it does not re-enter
        // the State while that is still being set up.
        sceneLevelId = GetLastPlayedScene();
    }
};

PlayerData::State& PlayerData::Get() {
    return State::Instance();
}

void PlayerData::SetConfigSource(std::function<std::optional<AdPacing>()> source) {
    Get().configSource = std::move(source);
    Get().gameConfig.reset();
}

std::optional<PlayerData::AdPacing> PlayerData::GameConfig() {
    auto& s = Get();
    // An empty answer is not kept, so the source is asked again on the next call.
    if (!s.gameConfig && s.configSource) s.gameConfig = s.configSource();
    return s.gameConfig;
}

void PlayerData::StoreWallet() {
    auto& s = Get();
    Database::Instance().SetData(SC_WALLET_KEY, s.scWallet, true);
    s.onSCWalletChange.Raise(s.scWallet);
}

void PlayerData::EarnSC(int64_t value) {
    Get().scWallet += value;
    StoreWallet();
}

bool PlayerData::HasSC(int64_t value) {
    return Get().scWallet >= value;
}

// Takes all or nothing: with a balance of 50, spending 80 returns false and raises no event, while
// spending 50 leaves 0.
bool PlayerData::SpendSC(int64_t value) {
    if (!HasSC(value)) return false;
    auto& s = Get();
    s.scWallet -= value;
    if (s.scWallet < 0) s.scWallet = 0;
    StoreWallet();
    return true;
}

void PlayerData::SetLevelId(const std::string& id) {
    auto& s = Get();
    s.sceneLevelId = id;
    // While saving is forbidden only the id in memory changes, so sceneLevelId and
    // GetLastPlayedScene can differ.
    if (!s.canSave) return;
    Database::Instance().SetData(LAST_PLAYED_SCENE, id, true);
    Save();
}

std::string PlayerData::GetLastPlayedScene() {
    return Database::Instance().GetData<std::string>(LAST_PLAYED_SCENE, "");
}

void PlayerData::SetSave(bool save) {
    Get().canSave = save;
}

void PlayerData::Save() {
    if (Get().canSave) Database::Instance().ForceWriteSave();
}

void PlayerData::AddToAdFreeGameTime(float time) {
    auto& s = Get();
    s.adFreeGameplayTime += time;
    s.adFreeGameplayInterval += time;
    s.adFreeSessionTime += time;
    Database::Instance().SetData(AD_FREE_TIME, s.adFreeGameplayTime, true);
}

void PlayerData::ResetAdFreeInterval() {
    Get().adFreeGameplayInterval = 0;
}

void PlayerData::ResetAdFreeSessionTime() {
    Get().adFreeSessionTime = 0;
}

void PlayerData::ResetAdFreeGameplay() {
    Get().adFreeGameplayTime = 0;
}

bool PlayerData::CanEnableAds() {
    auto config = GameConfig();
    return !config || Get().adFreeGameplayTime > config->StartAdFreeGameplayTime;
}

// Each comparison is strict: with the default pacing, an interval of exactly 60 seconds still
// holds the advert back.
bool PlayerData::CanShowAds() {
    if (!CanEnableAds()) return false;
    auto config = GameConfig();
    if (!config) return true;
    auto& s = Get();
    return s.adFreeGameplayInterval > config->AdFreeGameplayInterval &&
           s.adFreeSessionTime > config->SessionAdFreeGameplayTime;
}

int64_t PlayerData::scWallet() {
    return Get().scWallet;
}
std::string PlayerData::sceneLevelId() {
    return Get().sceneLevelId;
}
float PlayerData::adFreeGameplayTime() {
    return Get().adFreeGameplayTime;
}
float PlayerData::adFreeSessionTime() {
    return Get().adFreeSessionTime;
}
float PlayerData::adFreeGameplayInterval() {
    return Get().adFreeGameplayInterval;
}
bool PlayerData::canSave() {
    return Get().canSave;
}
engine::Event<int64_t>& PlayerData::onSCWalletChange() {
    return Get().onSCWalletChange;
}

} // namespace tf
