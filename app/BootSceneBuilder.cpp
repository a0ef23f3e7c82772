/*
 * Registers and builds the boot scene: the backdrop, the consent panel on the root canvas, then
 * the boot loader. The backdrop is a function of its own so that other scenes can stand on it.
 */
#include "app/BootSceneBuilder.h"

#include "app/SceneRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/boot/BootLoader.h"
#include "framework/ui/PanelLayouts.h"
#include "framework/ui/UIBuilder.h"
#include "game/art/Art.h"

namespace tf::app {

void RegisterBootScene(engine::SceneManager& scenes) {
    SceneRegistry::RegisterScene(scenes, kBootScene, BuildBootScene);
}

void BuildBootScene() {
    BuildBackdrop();
    PanelLayouts::BuildGDPRPanel(*UIBuilder::RootCanvas());
    engine::GameObject::Create("BootLoader")->AddComponent<BootLoader>();
}

void BuildBackdrop() {
    engine::GameObject* eye = engine::GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    // The camera is set back along z, while the background keeps the position it is created with.
    eye->GetTransform().SetPosition({0, 0, -10});
    eye->AddComponent<engine::Camera>()->orthographicSize = 15;
    engine::GameObject::Create("Background")->AddComponent<engine::SpriteRenderer>()->sprite =
        Art::Get("background");
}

} // namespace tf::app
