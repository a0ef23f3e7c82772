#pragma once

#include "engine/core/Handle.h"
#include "framework/core/SceneSingleton.h"
#include "game/menu/NavBarButton.h"
#include "game/menu/NavBarButtonType.h"

#include <vector>

namespace tf {

// The menu's navigation bar: exactly one tab is selected; selecting one opens its panel and closes
// the others'. The menu opens on DefaultSelected.
class NavBarController : public SceneSingleton<NavBarController> {
public:
    std::vector<engine::Ref<NavBarButton>> NavBarButtons;
    NavBarButtonType DefaultSelected = NavBarButtonType::Combat;

    void SetSelection(NavBarButtonType type, bool fromNavButton);
    // The first button of that type; nullptr when the bar has none.
    NavBarButton* GetButton(NavBarButtonType type) const;

    // After every panel of the scene has initialised, so the first selection finds them ready.
    void Start() override;
};

} // namespace tf
