/*
 * Holds the consent-bound services back and brings them up in one go. The player's answer is read
 * from the ad mediation SDK, while GiveConsent passes it on through AdNetworkManager. Start checks
 * nothing and itself reports consent as given, so callers must ask HasConsent first.
 */
#include "framework/boot/Services.h"

#include "engine/core/GameObject.h"
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/GameAnalytics.h"
#include "framework/ads/AdNetworkManager.h"
#include "framework/ads/AdsUtils.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/iap/IAPManager.h"
#include "framework/services/InternetConnectivityCheck.h"

namespace tf {

bool Services::HasConsent() {
    return engine::AdMediation::Current().HasUserConsent();
}

void Services::GiveConsent() {
    AdNetworkManager::Instance().SetConsent(true);
}

void Services::Start() {
    AnalyticsManager::Instance().Initialise().SetConsent(true);
    // Consent goes in ahead of the initialisation, so the ad networks start with it already set.
    AdNetworkManager::Instance().SetConsent(true).Inititalise();
    AnalyticsManager::InitAttribution();
    engine::GameAnalytics::Initialize();
    IAPManager::Instance();
    AdsUtils::OnGameEnter();
    if (!InternetConnectivityCheck::Instance()) {
        // One checker for the run, across scene loads.
        engine::World::Batch batch(engine::Context::Current().world);
        // Inside the batch the component does not wake until the object is fully set up.
        auto* object = engine::GameObject::Create("InternetConnectivityCheck");
        object->DontDestroyOnLoad();
        object->AddComponent<InternetConnectivityCheck>();
    }
}

} // namespace tf
