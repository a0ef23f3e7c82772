#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/GamePanelController.h"
#include "game/menu/UnitCard.h"

#include <string>
#include <vector>

namespace tf {

// The unit collection: one card per unit of the sheet, in sheet order, made once when the panel
// initialises and refreshed by the cards themselves afterwards.
class UnitListPanel : public GamePanelController<UnitListPanel> {
public:
    std::string UnitCardPrefab; // template id of a card
    engine::Ref<engine::RectTransform> LayoutContainer;

    const std::vector<engine::Ref<UnitCard>>& Cards() const { return cards; }

protected:
    void InitPanel() override;
    // The unit's information goes with the list it was opened from.
    void CloseInternal() override;

private:
    std::vector<engine::Ref<UnitCard>> cards;
};

} // namespace tf
