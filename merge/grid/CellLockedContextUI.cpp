/*
 * Shows the price and purchase panel of a locked grid cell, small while idle and enlarged while
 * the cell is selected. Setup binds the cell, the button and the wallet event, and Cleanup
 * releases both connections. UpdateContextUI follows the selection and refreshes the panel when it
 * opens. Whether the cell can be bought is always asked of GridController.
 */
#include "merge/grid/CellLockedContextUI.h"

#include "framework/format/ConversionUtils.h"
#include "framework/save/PlayerData.h"
#include "framework/selection/InputSelection.h"
#include "merge/grid/GridCell.h"
#include "merge/grid/GridController.h"

namespace tf {

namespace {
constexpr int kPriceDecimals = 2;

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    // Skips objects already in the wanted state, since UpdateContextUI calls this on every pass.
    if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}
} // namespace

void CellLockedContextUI::Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject,
                                const ContextUIMap& entry) {
    ContextUI::Setup(attachedObject, pivotObject, entry);
    GridCell = attachedObject ? attachedObject->GetComponent<tf::GridCell>() : nullptr;
    // Has to match the hidden container below, because UpdateContextUI switches it only when the
    // selection differs from this flag.
    expanded = false;
    Show(MaximisedContainer, false);
    Show(PriceIdleContainer, false);
    if (PurchaseButton) purchaseClick = PurchaseButton->onClick.Add(this, [this] { OnPurchseButton(); });
    UpdatePurchaseButtonState();
    walletChange = PlayerData::onSCWalletChange().Add(
        this, [this](int64_t wallet) { UpdatePurchaseButtonState(wallet); });
    // The price is formatted only here, so a cost that changed later would need another Setup.
    std::string price = GridCell ? ConversionUtils::ToAA(GridCell->Cost(), kPriceDecimals) : std::string();
    for (const auto& text : PurchasePrice)
        if (text) text->text = price;
}

void CellLockedContextUI::Cleanup() {
    // Both callbacks use this object, so they are cut before the base class cleans up.
    walletChange.Disconnect();
    purchaseClick.Disconnect();
    ContextUI::Cleanup();
}

// The wallet amount is ignored; it is only the signal to ask the grid again.
void CellLockedContextUI::UpdatePurchaseButtonState(int64_t) {
    bool can = GridCell && GridController::Instance().CanPurchaseCell(GridCell->Coordinate());
    if (PurchaseButton) PurchaseButton->interactable = can;
    if (IdleCanvasGrounp) IdleCanvasGrounp->alpha = can ? 1 : kUnaffordableAlpha;
    Show(Notification, can);
}

void CellLockedContextUI::UpdateContextUI() {
    ContextUI::UpdateContextUI();
    if (!IsAttached()) return;
    InputSelection* selection = InputSelection::Instance();
    bool shown = !InputSelection::IsCameraHighlightAnimating() && !(selection && selection->DisableSelection);
    Show(Container, shown);
    // While hidden, expanded keeps its value, and the next visible pass compares it with the
    // selection again.
    if (!shown) return;
    bool selected = selection && GridCell && selection->IsSelected(GridCell.Get());
    if (selected != expanded) {
        expanded = selected;
        Show(MaximisedContainer, expanded);
        if (expanded) {
            GetTransform().SetAsLastSibling();
            UpdateUI();
        }
    }
    Show(PriceIdleContainer, !expanded);
}

void CellLockedContextUI::UpdateUI() {
    UpdatePurchaseButtonState();
    bool unlocked = GridCell && GridCell->IsPurchaseUnlocked();
    Show(PurchaseMaxmimisedContainer, unlocked);
    Show(CantPurchaseMaximisedContainer, !unlocked);
}

void CellLockedContextUI::OnPurchseButton() {
    if (!GridCell) return;
    GridController& grid = GridController::Instance();
    // Asked again on the click, because the button's state is refreshed only at setup, on a wallet
    // change and on opening.
    if (grid.CanPurchaseCell(GridCell->Coordinate())) grid.TryPurchaseCell(GridCell->Coordinate());
}

} // namespace tf
