#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "game/menu/NavBarButtonType.h"

namespace tf {

// One tab of the navigation bar: its three looks (locked, not selected, selected), an optional
// notification mark, and what selecting and unselecting it opens and closes, which each kind decides.
class NavBarButton : public engine::Component {
public:
    NavBarButtonType Type = NavBarButtonType::Combat;
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::GameObject> LockedState; // may be absent
    engine::Ref<engine::GameObject> NotSelectedState;
    engine::Ref<engine::GameObject> SelectedState;
    engine::Ref<engine::GameObject> Notification; // may be absent

    bool IsSelected() const { return selected; }

    virtual bool IsUnlocked() const = 0;
    virtual bool IsNotifActive() const = 0;
    virtual void OnSelect(bool /*fromNavButton*/) {}
    virtual void OnUnselect(bool /*fromNavButton*/) {}
    // Locked: the lock message; selected already: nothing; else this tab becomes the selection.
    virtual void OnButtonPress();
    virtual void ShowLockMessage() {}

    void Select(bool select, bool fromNavButton);
    void RefreshStates();
    void RefreshNotif();

    void Awake() override;

private:
    bool selected = false;
};

} // namespace tf
