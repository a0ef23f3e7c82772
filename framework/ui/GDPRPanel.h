#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "framework/core/SceneSingleton.h"

#include <functional>

namespace tf {

// The privacy consent panel of the boot. Open decides on the next frame: when the ad mediation SDK
// already holds the player's consent it accepts at once and never shows; otherwise it shows until the
// player presses Accept. The panel keeps nothing itself: the accept action records the consent with
// the SDK.
class GDPRPanel : public SceneSingleton<GDPRPanel> {
public:
    engine::Ref<engine::GameObject> Container;
    engine::Ref<engine::Button> AcceptButton;

    void Open(std::function<void()> acceptCallback);
    bool IsShowing() const { return Container && Container->ActiveSelf(); }

    void Update() override;

protected:
    void AwakeSingleton() override;

private:
    void OnAccept();

    std::function<void()> acceptCallback;
    bool maxHasUserConsent = false;
    bool showBultInConsent = false;
};

} // namespace tf
