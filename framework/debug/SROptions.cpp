/*
 * Supplies the debug console with its actions. Install registers a callback that asks the single
 * instance for its options, and each option pairs a category and a name with a function to run.
 * The list mixes the class's own methods, direct ad and purchase calls, and one entry per scene.
 */
#include "framework/debug/SROptions.h"

#include "engine/runtime/Engine.h"
#include "engine/sdk/AdMediation.h"
#include "framework/ads/AdsUtils.h"
#include "framework/iap/IAPManager.h"
#include "framework/save/Database.h"
#include "framework/save/PlayerData.h"

#include <stdexcept>

namespace tf {

SROptions& SROptions::Current() {
    static SROptions options;
    return options;
}

void SROptions::Install() {
    // A callback and not a finished list, so the scenes are read anew at each call.
    engine::DebugConsole::Current().SetOptions([] { return Current().Options(); });
}

void SROptions::GainSC() {
    PlayerData::EarnSC(GainedSC);
}

// Keep this order: the write must follow the reset to store its result, and SetSave(false) comes
// before the quit is requested.
void SROptions::ResetProgress() {
    auto& database = Database::Instance();
    database.ForceResetSave();
    database.ForceWriteSave();
    PlayerData::SetSave(false);
    engine::Engine::Current().RequestQuit();
}

void SROptions::ThrowTestExceptions() {
    throw std::runtime_error(TestExceptionMessage);
}

void SROptions::ShowMediationDebugger() {
    engine::AdMediation::Current().ShowMediationDebugger();
}

std::vector<engine::DebugConsole::Option> SROptions::Options() {
    // The captured this stays valid because Current holds the instance in a static.
    std::vector<engine::DebugConsole::Option> options{
        {"Gameplay", "GainSC", [this] { GainSC(); }},
        {"App", "ResetProgress", [this] { ResetProgress(); }},
        {"App", "ThrowTestExceptions", [this] { ThrowTestExceptions(); }},
        {"Show Mediation Debugger", "ShowMediationDebugger", [this] { ShowMediationDebugger(); }},
        {"Ads", "ShowInterstitial",
         [] { AdsUtils::ShowInterstitialAd(DebugPlacement, nullptr, nullptr, false); }},
        {"Ads", "ShowRewardedVideo",
         [] { AdsUtils::ShowRewardedAd(DebugPlacement, nullptr, nullptr, true); }},
        {"Ads", "BuyBasicNoAds",
         [] { IAPManager::Instance().Purchase(AdsUtils::BasicNoAdsId, AdsUtils::BasicNoAdsPurchaseResult); }},
    };
    auto& scenes = engine::Engine::Current().scenes;
    for (int i = 0; i < scenes.SceneCount(); ++i) {
        std::string name = scenes.NameOf(i);
        // The name is captured by value, as the local ends with each pass while the option lives
        // on.
        options.push_back({"Scenes", name, [name] { engine::Engine::Current().scenes.LoadScene(name); }});
    }
    return options;
}

} // namespace tf
