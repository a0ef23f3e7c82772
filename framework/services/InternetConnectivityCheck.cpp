/*
 * Tests a web address periodically and remembers the last answer. Update counts currentTimer down
 * and calls StartPing, which launches the Check routine; Check waits for the request and passes
 * the result to Finish. waitingResponse stays set from StartPing to Finish, so one checker has one
 * request under way at a time.
 */
#include "framework/services/InternetConnectivityCheck.h"

#include "engine/core/Context.h"
#include "engine/core/Handle.h"
#include "engine/sdk/WebRequest.h"
#include "engine/time/Time.h"
#include "framework/core/ConfigAsset.h"
#include "framework/core/SceneAttachment.h"
#include "framework/core/Singleton.h"
#include "framework/ui/ConfirmationPanel.h"

#include <algorithm>

namespace tf {

namespace {

// Of the running engine: the checker, and whether this run has told the player it is offline.
struct Shared {
    engine::Ref<InternetConnectivityCheck> instance;
    bool firstTimePopup = false;
};

Shared& State() {
    return engine::Context::Current().Owned<Shared>();
}

struct ShippedSettings : Singleton<ShippedSettings> {
    ConnectivitySettings settings;
    void Initialize() override { LoadConfigAsset("InternetConnectivityCheck", settings); }
};

} // namespace

ConnectivitySettings& InternetConnectivityCheck::Configured() {
    return ShippedSettings::Instance().settings;
}

InternetConnectivityCheck* InternetConnectivityCheck::Instance() {
    return engine::Context::HasCurrent() ? State().instance.Get() : nullptr;
}

void InternetConnectivityCheck::Awake() {
    State().instance = this;
    Settings = Configured();
    pauseListener = SceneAttachment::ListenPause([this](bool paused) {
        // Coming back from a pause tests at once instead of waiting for the timer.
        if (!paused) StartPing();
    });
}

void InternetConnectivityCheck::OnDestroy() {
    if (SceneAttachment::HasInstance()) SceneAttachment::RemovePause(pauseListener);
}

void InternetConnectivityCheck::Update() {
    currentTimer -= engine::Time::DeltaTime();
    sinceAnswer += engine::Time::DeltaTime();
    if (currentTimer < 0) StartPing();
}

void InternetConnectivityCheck::StartPing() {
    if (waitingResponse || Settings.Address.empty()) return;
    waitingResponse = true;
    SceneAttachment::AttachRoutine(Check(this));
    currentTimer = static_cast<float>(Settings.CheckPeriod);
}

bool InternetConnectivityCheck::IsAvailable() {
    // Only ever brings the next check forward. If the last answer came 0.5 seconds ago, a timer at
    // 59.5 drops to 1.5; after RetrySeconds it drops to 0 and the next Update starts the check.
    if (!internetAvailable) currentTimer = std::min(currentTimer, std::max(0.0f, RetrySeconds - sinceAnswer));
    return internetAvailable;
}

engine::Routine InternetConnectivityCheck::Check(engine::Ref<InternetConnectivityCheck> checker) {
    if (!checker) co_return;
    auto request = engine::WebRequest::Get(checker->Settings.Address, checker->Settings.TimeoutSeconds);
    engine::WebRequest* pending = request.get();
    co_await engine::WaitUntil([pending] { return pending->IsDone(); });
    // The checker may have been destroyed during the wait, so the reference is tested again. The
    // request belongs to the routine and stays valid throughout.
    if (!checker) co_return;
    checker->Finish(request->GetResult() == engine::WebRequest::Result::Success);
}

void InternetConnectivityCheck::Finish(bool available) {
    internetAvailable = available;
    waitingResponse = false;
    sinceAnswer = 0;
    if (available) return;
    ConfirmationPanel* panel = ConfirmationPanel::Instance();
    // Without a panel the flag stays false, so a later failed check can still tell the player.
    if (State().firstTimePopup || !panel) return;
    State().firstTimePopup = true;
    panel->Show(OfflineTitle, OfflineText, nullptr);
}

} // namespace tf
