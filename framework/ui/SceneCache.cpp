/*
 * Keeps a list of open panels without duplicates, and beside it a banner flag that is updated on
 * each add and remove.
 */
#include "framework/ui/SceneCache.h"

#include "framework/ui/IGamePanelController.h"

#include <algorithm>

namespace tf {

void SceneCache::AddActivePanel(IGamePanelController* panel) {
    if (!panel) return;
    if (std::find(ActivePanels.begin(), ActivePanels.end(), panel) == ActivePanels.end())
        ActivePanels.push_back(panel);
    // Asked even when the panel was already listed, so adding it again can raise the flag but not
    // lower it.
    if (panel->GetHideBanner()) hideBanner = true;
}

void SceneCache::RemoveActivePanel(IGamePanelController* panel) {
    // The panel is only compared, not called, and goes first so that its own wish no longer
    // counts.
    std::erase(ActivePanels, panel);
    hideBanner = std::any_of(ActivePanels.begin(), ActivePanels.end(),
                             [](const IGamePanelController* p) { return p->GetHideBanner(); });
}

} // namespace tf
