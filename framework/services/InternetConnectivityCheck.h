#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/time/Routine.h"

#include <nlohmann/json.hpp>

#include <string>

namespace tf {

// Where and how often reachability is tested, resources/config/InternetConnectivityCheck.json. An
// empty address switches the check off: the device counts as offline, and the player is not told.
struct ConnectivitySettings {
    std::string Address;
    int CheckPeriod = 60;     // seconds of game time between checks
    float TimeoutSeconds = 5; // a request that takes longer counts as no connection
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(ConnectivitySettings, Address, CheckPeriod, TimeoutSeconds)

// A periodic reachability test against a web address that is expected always to answer, which the
// advert service and the banner consult. The request runs off the frame thread; the check waits for
// it frame by frame on the scene attachment, so it outlives a scene change. The first failed check
// of a run tells the player, once, that the game plays on offline.
class InternetConnectivityCheck : public engine::Component {
public:
    static constexpr const char* OfflineTitle = "Oops!";
    static constexpr const char* OfflineText =
        "No internet connection but don't worry, you can enjoy playing offline!";
    // A caller that finds the device offline asks again no sooner than this after the last answer:
    // offline, a request fails at once, and the banner asks every frame.
    static constexpr float RetrySeconds = 2;

    ConnectivitySettings Settings;

    static InternetConnectivityCheck* Instance();
    // The shipped settings, read on first use; a new checker takes them. Tests may tune them first.
    static ConnectivitySettings& Configured();

    // False also asks for a new check on the next frame, unless one is under way.
    bool IsAvailable();
    void StartPing();
    bool IsWaitingResponse() const { return waitingResponse; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static engine::Routine Check(engine::Ref<InternetConnectivityCheck> checker);
    void Finish(bool available);

    float currentTimer = 0;
    float sinceAnswer = RetrySeconds;
    bool internetAvailable = false;
    bool waitingResponse = false;
    engine::Connection pauseListener;
};

} // namespace tf
