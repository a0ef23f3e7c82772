/*
 * Builds the merge grid's scene in code: camera, wallet display, input, highlighting, level loader
 * and a button to the next level. RegisterGridScene registers the data, templates and builder;
 * BuildGridScene does the work when the scene is built. The grid's settings are copied from
 * GameConfig into the shared GridConfig before any object is created, so the grid's components
 * find them in place.
 */
#include "app/GridSceneBuilder.h"

#include "app/SceneRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/camera/CameraController.h"
#include "framework/contextui/ContextUIController.h"
#include "framework/data/DataLoader.h"
#include "framework/selection/InputSelection.h"
#include "framework/ui/PanelLayouts.h"
#include "framework/ui/UIBuilder.h"
#include "game/art/Art.h"
#include "game/art/Palette.h"
#include "game/config/GameConfig.h"
#include "merge/config/MergeData.h"
#include "merge/grid/GridConfig.h"
#include "merge/grid/GridHighlightController.h"
#include "merge/grid/GridLevelLoader.h"
#include "merge/grid/GridTemplates.h"

namespace tf::app {

using engine::GameObject;
using engine::Vec3;

namespace {

// The view: 16 units tall, so the widest level (7 cells of 1.2) fits across a phone; the grid's
// nearest row sits low on the screen.
constexpr float kViewSize = 8;
// With a half height of 8 around y = 3, the view covers y from -5 to 11 at the start.
constexpr Vec3 kCameraStart{0, 3, -10};
constexpr float kBackgroundScale = 24;

// The cell size is copied only when it is positive, so an unset one leaves GridConfig's own value
// in force. The prefabs and the merge effect are copied as they are, even when empty.
void HandOverConfig() {
    const GameConfig& game = GameConfig::Get();
    GridConfig& grid = GridConfig::Instance();
    if (game.CellSize > 0) grid.CellSize = game.CellSize;
    grid.CellHighlightPrefab = game.CellHighlightPrefab;
    grid.CellPotentialMergePrefab = game.CellPotentialMergePrefab;
    grid.CellMergePrefab = game.CellMergePrefab;
    grid.CellLockPrefab = game.CellLockPrefab;
    grid.MergeVFX = game.MergeVFX;
}

void CameraRig() {
    GameObject* rig = GameObject::Create("Main Camera");
    rig->SetTag("MainCamera");
    rig->GetTransform().SetPosition(kCameraStart);
    auto* camera = rig->AddComponent<engine::Camera>();
    camera->orthographicSize = kViewSize;
    GameObject* background = GameObject::Create("Background", &rig->GetTransform());
    background->AddComponent<engine::SpriteRenderer>()->sprite = Art::Get("background");
    // Cancels the camera's z of -10, which puts the background at world z = 0. As a child of the
    // camera it moves along with it and keeps filling the view.
    background->GetTransform().SetLocalPosition({0, 0, 10});
    background->GetTransform().SetLocalScale({kBackgroundScale, 1, 1});
    auto* controller = rig->AddComponent<CameraController>();
    controller->Camera = camera;
    // The player may look a little around the grid, never away from it.
    controller->worldBoundary = {0, 6, 12, 20};
}

// The level shown, and a button to the next one.
void LevelSwitch(engine::Transform& canvas) {
    engine::Button* next =
        UIBuilder::Button("NextLevelButton", canvas, {0, 1}, {300, 100}, {30, -40}, "", Palette::kPlayer);
    // The loader is looked up at each press instead of being captured, so the callback holds no
    // pointer that could go stale. Without a loader a press does nothing.
    next->onClick.Add([] {
        if (GridLevelLoader* loader = GridLevelLoader::Instance())
            loader->SwitchLevel(GridLevelLoader::NextLevelId());
    });
    if (auto* caption = next->GetComponentInChildren<engine::Text>()) {
        std::string shown = GridLevelLoader::ChooseLevel();
        // Position of the shown level in the table, counted from 1: for the third entry two others
        // are passed first, which gives 3. The number follows the table's order, not the id's
        // text.
        int number = 1;
        for (const auto& [id, level] : MergeData::Get().GridLevelData) {
            if (id == shown) break;
            ++number;
        }
        std::string text;
        // The result is not checked; if the text stays empty, the caption is just the arrow.
        DataLoader::Instance().TryGetLocalized("UI.Level", text, number);
        caption->text = text + "  >";
    }
}

} // namespace

// Data and templates are registered ahead of the scene, so that they are known by the time the
// builder runs.
void RegisterGridScene(engine::Engine& engine) {
    MergeData::Register();
    GridTemplates::Register(engine.templates);
    SceneRegistry::RegisterScene(engine.scenes, kGridScene, BuildGridScene);
}

void BuildGridScene() {
    HandOverConfig();
    {
        // The inner block sets the batch's lifetime: it spans the creation of all the scene's
        // objects and ends once the last one is in place. An object added after the brace would
        // fall outside it.
        engine::World::Batch batch(engine::Engine::Current().world);
        CameraRig();
        GameObject::Create("ContextUIController")->AddComponent<ContextUIController>();
        // One canvas is shared by the wallet display and the level button.
        engine::Canvas* canvas = UIBuilder::RootCanvas();
        PanelLayouts::BuildWalletHUD(*canvas, Art::Get("icon_soft_currency"));
        GameObject::Create("InputSelection")->AddComponent<InputSelection>();
        GameObject::Create("GridHighlightController")->AddComponent<GridHighlightController>();
        GameObject::Create("GridLevelLoader")->AddComponent<GridLevelLoader>();
        LevelSwitch(canvas->GetTransform());
    }
}

} // namespace tf::app
