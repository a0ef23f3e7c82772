/*
 * Builds the intro story from localisation data: the slide keys found there, three art pictures
 * and the menu scene's name go to PanelLayouts, which lays the slides on the root canvas. The
 * localisation has to be loaded before the scene is built, since the number of slides is read from
 * it.
 */
#include "app/IntroSceneBuilder.h"

#include "app/BootSceneBuilder.h"
#include "app/MenuSceneBuilder.h"
#include "app/SceneRegistry.h"
#include "engine/core/GameObject.h"
#include "framework/data/DataLoader.h"
#include "framework/ui/PanelLayouts.h"
#include "framework/ui/UIBuilder.h"
#include "game/art/Art.h"

namespace tf::app {

void RegisterIntroScene(engine::SceneManager& scenes) {
    SceneRegistry::RegisterScene(scenes, kIntroScene, BuildIntroScene);
}

std::vector<std::string> IntroSlideKeys() {
    std::vector<std::string> keys;
    const auto& texts = DataLoader::Instance().LocalizationData;
    // The count stops at the first gap: with slides 1, 2 and 4 localised, the result holds 1 and
    // 2.
    for (int n = 1; texts.Find("intro_slide_" + std::to_string(n)); ++n)
        keys.push_back("intro_slide_" + std::to_string(n));
    return keys;
}

void BuildIntroScene() {
    BuildBackdrop();
    engine::Canvas* canvas = UIBuilder::RootCanvas();
    // The silent clock, the gears that raise an army, the arenas to climb.
    std::vector<engine::PicturePtr> pictures{Art::Get("gear_ticker"), Art::Get("unit_soldier_player"),
                                             Art::Get("icon_arena")};
    PanelLayouts::BuildIntroSlides(*canvas, IntroSlideKeys(), pictures, kMenuScene);
    PanelLayouts::BuildLoadingScreen();
}

} // namespace tf::app
