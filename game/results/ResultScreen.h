#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/runtime/Engine.h"
#include "engine/sdk/Haptics.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "framework/audio/AudioController.h"
#include "framework/camera/InputUtils.h"
#include "framework/save/PlayerData.h"
#include "framework/ui/GamePanelController.h"
#include "framework/ui/LoadingScreen.h"
#include "framework/ui/WalletHUD.h"
#include "framework/visuals/IconBurst.h"
#include "game/config/User.h"
#include "game/leagues/LeaderboardContainer.h"
#include "game/leagues/LeaderboardController.h"
#include "game/match/CombatMatchController.h"
#include "game/results/SCRewardComponent.h"
#include "game/results/TrophyRewardComponent.h"

#include <string>
#include <vector>

namespace tf {

// What the victory and defeat screens share: the round stars of both sides, the soft-currency and
// league score entries, and Continue, which pays the rewards once, shows the league table with the
// player's row moving to its new place, and goes back to the menu. A match left on the screen pays
// nothing.
template <class T>
class ResultScreen : public GamePanelController<T> {
public:
    static constexpr const char* MenuScene = "Menu_Scene";
    static constexpr float PayDelay = 1.5f;
    static constexpr float MenuDelay = 1;
    static constexpr float FadeTime = 0.4f;
    static constexpr float FadeDelay = 2;

    std::vector<engine::Ref<engine::GameObject>> OpponentActiveStars;
    std::vector<engine::Ref<engine::GameObject>> PlayerActiveStars;
    engine::Ref<engine::Button> ContinueButton;
    std::string SCRewardComponentPrefab;
    std::string TrophyRewardComponentPrefab;
    engine::Ref<engine::GameObject> RewardParent;

    engine::Ref<SCRewardComponent> SCRewardComponentInstance;
    engine::Ref<TrophyRewardComponent> TrophyRewardComponentInstance;

    // The soft currency and the league score change this screen pays.
    virtual int SCReward() const = 0;
    virtual int LeagueScoreReward() const = 0;

    void OnContinue() {
        if (continued) return;
        continued = true;
        engine::Haptics::Medium();
        if (ContinueButton) ContinueButton->GetGameObject().SetActive(false);
        Utils::SetInputState(false);
        if (AudioController* audio = AudioController::Instance()) audio->Play2DAudioClip("coin_earn", true);
        BurstCoins();
        this->StartRoutine(Collect());
    }

    void LoadMainMenu() { this->StartRoutine(LoadMenu()); }

protected:
    // The block with the stars and the rewards.
    virtual engine::GameObject* Details() const = 0;

    void InitPanel() override {
        if (ContinueButton) continueClick = ContinueButton->onClick.Add([this] { OnContinue(); });
        // Hidden in the combat scene until a result screen shows it.
        if (WalletHUD* wallet = WalletHUD::Instance()) wallet->GetGameObject().SetActive(false);
    }

    void DisplayInternal() override {
        ShowRewards();
        UpdateStars();
        if (engine::GameObject* details = Details()) details->SetActive(true);
    }

    virtual void ShowRewards() {
        if (WalletHUD* wallet = WalletHUD::Instance()) wallet->GetGameObject().SetActive(true);
        SCRewardComponentInstance = Entry<SCRewardComponent>(SCRewardComponentPrefab);
        if (SCRewardComponentInstance) SCRewardComponentInstance->Init(SCReward());
        TrophyRewardComponentInstance = Entry<TrophyRewardComponent>(TrophyRewardComponentPrefab);
        if (TrophyRewardComponentInstance) TrophyRewardComponentInstance->Init(LeagueScoreReward());
    }

    // A reward entry from its template, last under RewardParent.
    template <class Reward>
    Reward* Entry(const std::string& prefab) {
        if (!RewardParent) return nullptr;
        engine::GameObject* entry =
            engine::Engine::Current().templates.Instantiate(prefab, &RewardParent->GetTransform());
        return entry ? entry->GetComponent<Reward>() : nullptr;
    }

private:
    // The soft currency flies from its entry into the wallet.
    void BurstCoins() {
        WalletHUD* wallet = WalletHUD::Instance();
        SCRewardComponent* entry = SCRewardComponentInstance.Get();
        if (!wallet || !entry || !wallet->Icon) return;
        Utils::BurstIcons("sc_icon", entry->GetTransform().Position(), wallet->GetTransform().Parent(),
                          &wallet->Icon->GetTransform(), 5, 0.75f, 1);
    }

    void UpdateStars() {
        auto& match = CombatMatchController::Instance();
        Light(PlayerActiveStars, match.GetWonRoundCount(User::Player));
        Light(OpponentActiveStars, match.GetWonRoundCount(User::Opponent));
    }

    static void Light(const std::vector<engine::Ref<engine::GameObject>>& stars, int wins) {
        for (size_t i = 0; i < stars.size(); ++i)
            if (stars[i]) stars[i]->SetActive(static_cast<int>(i) < wins);
    }

    engine::Routine Collect() {
        co_await engine::WaitRealSeconds(PayDelay);
        PlayerData::EarnSC(SCReward());
        if (engine::GameObject* details = Details()) details->SetActive(false);
        LeaderboardContainer* table = LeaderboardContainer::Instance();
        if (table) table->Display();
        LeaderboardController::Instance().ChangePlayerScore(LeagueScoreReward());
        if (table)
            table->AnimateRankChange([this] { LoadMainMenu(); });
        else
            LoadMainMenu();
    }

    engine::Routine LoadMenu() {
        co_await engine::WaitRealSeconds(MenuDelay);
        LoadingScreen::FadeInThen(
            [] {
                Utils::SetInputState(true);
                engine::Engine::Current().scenes.LoadScene(MenuScene);
            },
            FadeTime, FadeDelay);
    }

    bool continued = false;
    engine::ScopedConnection continueClick;
};

} // namespace tf
