#pragma once

namespace tf {
class DefeatScreen;
class VictoryScreen;
} // namespace tf

namespace tf::engine {
class Canvas;
class Engine;
class Templates;
} // namespace tf::engine

namespace tf::app {

// The victory and defeat screens of the combat scene and the reward entries they show.
class ResultScreens {
public:
    static constexpr const char* SCRewardId = "sc_reward";
    static constexpr const char* TrophyRewardId = "trophy_reward";
    static constexpr const char* UnitRewardId = "unit_reward";
    // Above the match's heads-up display, below the loading screen.
    static constexpr int CanvasOrder = 500;

    // Registers the reward and table templates and has every load of the combat scene add the screens.
    static void Install(engine::Engine& engine);
    static void RegisterTemplates(engine::Templates& templates);
    static VictoryScreen* BuildVictoryScreen(engine::Canvas& canvas);
    static DefeatScreen* BuildDefeatScreen(engine::Canvas& canvas);
    // Gives the loaded combat scene's overlays both screens on a canvas of their own, unless they have
    // theirs, with what the screens need that the scene lacks: the wallet display, the loading screen,
    // the interface's event system and the scene's main component.
    static void AddToCombatScene();
};

} // namespace tf::app
