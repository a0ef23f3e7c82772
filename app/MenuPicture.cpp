/*
 * Turns a panel's name into the calls that bring it up, going through the panels' own instances.
 * Start launches the Open routine, which compares Panel with the known names; a panel that does
 * not exist is skipped silently, while an unknown name is logged as an error.
 */
#include "app/MenuPicture.h"

#include "engine/core/Log.h"
#include "framework/ui/SettingsPanel.h"
#include "framework/ui/YesNoPanel.h"
#include "game/arena/ArenaPanel.h"
#include "game/arena/NewArenaOverlay.h"
#include "game/config/GameData.h"
#include "game/menu/NavBarController.h"
#include "game/menu/UnitInfoPanel.h"

namespace tf::app {

namespace {

void SelectTab(NavBarButtonType type) {
    if (NavBarController* bar = NavBarController::Instance()) bar->SetSelection(type, true);
}

} // namespace

const std::vector<std::string>& MenuPicture::Panels() {
    // Each name needs its branch in Open; one listed here without a branch would end in the error
    // there.
    static const std::vector<std::string> panels = {"units",     "unit-info", "locked-unit", "next-arena",
                                                    "new-arena", "settings",  "reset"};
    return panels;
}

void MenuPicture::Start() {
    StartRoutine(Open());
}

engine::Routine MenuPicture::Open() {
    // Lets the frame that builds the scene finish, so the panels have woken before their instances
    // are asked for.
    co_await engine::NextFrame();
    if (Panel == "units") {
        SelectTab(NavBarButtonType::Units);
    } else if (Panel == "unit-info" || Panel == "locked-unit") {
        SelectTab(NavBarButtonType::Units);
        // The first unit of the sheet, or the last, which a fresh save has not unlocked yet.
        const UnitData* shown = nullptr;
        // With units A, B and C, "unit-info" keeps A, as shown is set just once, while
        // "locked-unit" overwrites it up to C. An empty sheet leaves it null and nothing is
        // displayed.
        for (const auto& [id, unit] : GameData::Get().UnitData)
            if (!shown || Panel == "locked-unit") shown = &unit;
        if (UnitInfoPanel* info = UnitInfoPanel::Instance(); info && shown) info->Display(*shown);
    } else if (Panel == "next-arena") {
        if (ArenaPanel* arenas = ArenaPanel::Instance()) arenas->Right();
    } else if (Panel == "new-arena") {
        if (NewArenaOverlay* overlay = NewArenaOverlay::Instance()) overlay->Display();
    } else if (Panel == "settings") {
        if (SettingsPanel* settings = SettingsPanel::Instance()) settings->Display();
    } else if (Panel == "reset") {
        SettingsPanel* settings = SettingsPanel::Instance();
        if (settings) settings->Display();
        // Runs the handlers a real press would, with the settings already open behind them.
        if (settings && settings->DeleteDataButton) settings->DeleteDataButton->onClick.Raise();
    } else {
        engine::Log::Error("No menu panel named '{}'", Panel);
    }
}

} // namespace tf::app
