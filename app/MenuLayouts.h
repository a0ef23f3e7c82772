#pragma once

#include <functional>

namespace tf {
class ArenaPanel;
class NavBarController;
class NewArenaOverlay;
class UnitInfoPanel;
class UnitListPanel;
} // namespace tf

namespace tf::engine {
class Canvas;
class Component;
class Templates;
class Transform;
} // namespace tf::engine

namespace tf::app {

// The menu's panels as the menu scene lays them out on its root canvas (1080 x 1920 units): the tabs
// fill the space between the title and the navigation bar at the bottom; the unit information and
// the new-arena announcement are cards over a dimmed screen.
class MenuLayouts {
public:
    static constexpr const char* UnitCardId = "unit_card";
    // Canvas units kept clear above the tabs (the title) and below them (the navigation bar).
    static constexpr float TabTop = 560;
    static constexpr float NavBarHeight = 200;

    static void RegisterTemplates(engine::Templates& templates);
    static ArenaPanel* BuildArenaPanel(engine::Canvas& canvas);
    static NewArenaOverlay* BuildNewArenaOverlay(engine::Canvas& canvas);
    static UnitListPanel* BuildUnitListPanel(engine::Canvas& canvas);
    static UnitInfoPanel* BuildUnitInfoPanel(engine::Canvas& canvas);
    // The Combat, Units and Leaderboard buttons, the last opening the given panel.
    static NavBarController* BuildNavBar(engine::Canvas& canvas, engine::Component* leaderboardPanel);
};

} // namespace tf::app
