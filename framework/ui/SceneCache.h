#pragma once

#include "framework/core/Singleton.h"

#include <string>
#include <vector>

namespace tf {

class IGamePanelController;

// The run-wide record of the open panels: while any is open the match, the board input and the
// units stand still, and while any open one asks for it the banner advert is hidden.
class SceneCache : public Singleton<SceneCache> {
public:
    std::vector<IGamePanelController*> ActivePanels; // panels take themselves out when they go
    std::string ActiveGridLevelId;

    bool IsAnyPanelOpen() const { return !ActivePanels.empty(); }
    bool HideBanner() const { return hideBanner; }
    // Listed once however often it is added; a panel that hides the banner sets the flag.
    void AddActivePanel(IGamePanelController* panel);
    // The flag is worked out again from the panels left.
    void RemoveActivePanel(IGamePanelController* panel);

private:
    bool hideBanner = false;
};

} // namespace tf
