/*
 * Leads a new player through the menu with one finger that a single coroutine moves from target to
 * target, from the units button to the battle button. Each step places the finger and then waits
 * for a state of the game, not for a tap on the target, so any route to that state moves the
 * lesson on.
 */
#include "game/tutorial/TutorialMenuController.h"

#include "engine/core/Transform.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/RectTransform.h"
#include "framework/dialog/DialogPanelController.h"
#include "game/arena/ArenaController.h"
#include "game/arena/ArenaPanel.h"
#include "game/config/GameData.h"
#include "game/menu/NavBarController.h"
#include "game/menu/UnitInfoPanel.h"
#include "game/menu/UnitListPanel.h"
#include "game/tutorial/TutorialTemplates.h"

namespace tf {

namespace {

constexpr engine::Vec2 kOnNavButton{-50, -25};
constexpr engine::Vec2 kOnCard{-50, -50};
constexpr engine::Vec2 kOnButton{0, 0};

// Null when the bar or the button is absent; PutFinger then leaves the finger where it was.
engine::Transform* NavButton(NavBarButtonType type) {
    NavBarController* bar = NavBarController::Instance();
    NavBarButton* button = bar ? bar->GetButton(type) : nullptr;
    return button ? &button->GetTransform() : nullptr;
}

// A panel with no instance counts as closed, so a wait for it simply continues.
template <class Panel>
bool IsOpen() {
    Panel* panel = Panel::Instance();
    return panel && panel->IsOpen();
}

engine::Transform* Of(const engine::Ref<engine::Button>& button) {
    return button ? &button->GetTransform() : nullptr;
}

// Either unit above level 0 is enough, and one upgraded earlier also ends the wait of step 3.
bool AUnitWasUpgraded() {
    for (const char* id : {"soldier", "archer"})
        if (const UnitData* unit = GameData::Get().GetUnitData(id); unit && unit->GetLevel() != 0)
            return true;
    return false;
}

} // namespace

void TutorialMenuController::Start() {
    if (ArenaController::Instance().TotalWins() < ActiveUntilWins) SetupBasicTutorial();
}

void TutorialMenuController::SetupBasicTutorial() {
    UnitListPanel* list = UnitListPanel::Instance();
    // The finger is made last in this chain, so none is created without a parent to hang it on.
    if (!list || !list->GetTransform().Parent() || !(finger = TutorialTemplates::MakeFinger())) return;
    finger->GetTransform().SetParent(list->GetTransform().Parent(), false);
    StartRoutine(UpgradeAndFight());
}

void TutorialMenuController::PutFinger(engine::Transform* target, std::optional<engine::Vec2> at) {
    if (finger && target) TutorialTemplates::PutFinger(*finger, *target, at);
}

engine::Routine TutorialMenuController::UpgradeAndFight() {
    step = 1;
    if (DialogPanelController* dialog = DialogPanelController::Instance()) dialog->PlayDialog(OpeningDialog);
    PutFinger(NavButton(NavBarButtonType::Units), kOnNavButton);

    co_await engine::WaitUntil(IsOpen<UnitListPanel>);
    step = 2;
    // The wait ended on IsOpen, which proves that the instance exists.
    UnitListPanel* list = UnitListPanel::Instance();
    engine::Transform* cards = list->LayoutContainer ? &list->LayoutContainer->GetTransform() : nullptr;
    PutFinger(cards && cards->ChildCount() > 0 ? cards->GetChild(0) : nullptr, kOnCard);

    co_await engine::WaitUntil(IsOpen<UnitInfoPanel>);
    step = 3;
    PutFinger(Of(UnitInfoPanel::Instance()->UpgradeButton), kOnButton);

    co_await engine::WaitUntil(AUnitWasUpgraded);
    step = 4;
    PutFinger(Of(UnitInfoPanel::Instance()->CloseButton), std::nullopt);

    co_await engine::WaitUntil([] { return !IsOpen<UnitInfoPanel>(); });
    step = 5;
    PutFinger(NavButton(NavBarButtonType::Combat), kOnNavButton);

    co_await engine::WaitUntil(IsOpen<ArenaPanel>);
    step = 6;
    // The routine ends here and leaves the finger on the battle button.
    PutFinger(Of(ArenaPanel::Instance()->BattleButton), kOnButton);
}

} // namespace tf
