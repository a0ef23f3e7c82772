#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/contextui/ContextUI.h"

#include <cstdint>
#include <vector>

namespace tf {

class GridCell;

// The panel over a locked cell: a small price tag, which expands while the cell is selected into a
// buy button (when a bought neighbour is open ground) or a note that the cell cannot be bought yet.
class CellLockedContextUI : public ContextUI {
public:
    static constexpr float kUnaffordableAlpha = 0.25f;

    engine::Ref<engine::GameObject> PriceIdleContainer;
    engine::Ref<engine::GameObject> MaximisedContainer;
    engine::Ref<engine::GameObject> PurchaseMaxmimisedContainer;
    engine::Ref<engine::GameObject> CantPurchaseMaximisedContainer;
    engine::Ref<engine::Button> PurchaseButton;
    std::vector<engine::Ref<engine::Text>> PurchasePrice;
    engine::Ref<engine::GameObject> Notification;
    engine::Ref<tf::GridCell> GridCell;
    engine::Ref<engine::CanvasGroup> IdleCanvasGrounp;

    void Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject,
               const ContextUIMap& entry) override;
    void Cleanup() override;
    void UpdateContextUI() override;
    // Its purchase button is pressed in frames nobody sees too.
    void UpdateUnseen() override { UpdateContextUI(); }
    void UpdatePurchaseButtonState(int64_t wallet = 0);
    void UpdateUI();
    void OnPurchseButton();

private:
    bool expanded = false;
    engine::ScopedConnection walletChange;
    engine::ScopedConnection purchaseClick;
};

} // namespace tf
