/*
 * Open samples the consent and raises a flag, and the next Update either accepts at once or shows
 * the container.
 */
#include "framework/ui/GDPRPanel.h"

#include "engine/sdk/AdMediation.h"

namespace tf {

void GDPRPanel::AwakeSingleton() {
    if (AcceptButton) AcceptButton->onClick.Add(this, [this] { OnAccept(); });
    if (Container) Container->SetActive(false);
}

void GDPRPanel::Open(std::function<void()> callback) {
    acceptCallback = std::move(callback);
    maxHasUserConsent = engine::AdMediation::Current().HasUserConsent();
    showBultInConsent = true;
}

void GDPRPanel::Update() {
    if (!showBultInConsent) return;
    // Lowered before OnAccept, so an Open made by the callback raises it again for the next frame.
    showBultInConsent = false;
    if (maxHasUserConsent)
        OnAccept();
    else if (Container)
        Container->SetActive(true);
}

void GDPRPanel::OnAccept() {
    // Taken out first: accepting may open the panel again.
    auto callback = std::exchange(acceptCallback, nullptr);
    if (callback) callback();
    if (Container) Container->SetActive(false);
}

} // namespace tf
