/*
 * Assembles the combat scene from code: a half for each side with its wall and board, then the
 * controllers, the match interface and the panels. Registration must come first, as the walls are
 * instantiated from templates by id. The build creates its objects in one batch, where the order
 * matters because some handlers have to run before others. BoardPlayers decides whether the
 * player's board gets gear holders and touch input or the opponent's logic. The holder panels are
 * tied to their holders only after the batch has closed.
 */
#include "app/CombatSceneBuilder.h"

#include "app/SceneRegistry.h"
#include "app/ScreenParts.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/runtime/Engine.h"
#include "framework/audio/BackgroundAudio.h"
#include "framework/camera/CameraController.h"
#include "framework/contextui/ContextUIController.h"
#include "framework/contextui/ContextUITemplates.h"
#include "framework/dialog/DialogLayouts.h"
#include "framework/tutorial/CameraHighlightController.h"
#include "framework/ui/PanelLayouts.h"
#include "framework/ui/UIBuilder.h"
#include "game/art/Art.h"
#include "game/art/Palette.h"
#include "game/combat/CombatMatchSceneController.h"
#include "game/combat/CombatPhysics.h"
#include "game/combat/WallController.h"
#include "game/combat/WallTemplates.h"
#include "game/config/GameConfig.h"
#include "game/config/GameData.h"
#include "game/effects/EffectTemplates.h"
#include "game/gears/GearTemplates.h"
#include "game/gears/UserBoardController.h"
#include "game/hud/MatchInterface.h"
#include "game/hud/PausePanel.h"
#include "game/input/GearChoiceController.h"
#include "game/input/GearHolder.h"
#include "game/input/GearHolderContextUI.h"
#include "game/input/PlayerBoardInputController.h"
#include "game/input/TouchArea.h"
#include "game/opponent/EnemyBoardInputController.h"
#include "game/results/AbandonedMatch.h"
#include "game/tutorial/TutorialCombatController.h"
#include "game/units/UnitTemplates.h"

#include <memory>
#include <string>
#include <vector>

namespace tf::app {

using engine::GameObject;
using engine::Vec3;
using L = CombatLayout;

namespace {

// Drawing order, low to high: the backdrop at -100, then the holder plates, the arrow and the cost
// labels.
constexpr int kHolderOrder = 5;
constexpr int kArrowOrder = 40;
constexpr int kLabelOrder = 45;

// The position is relative to the parent, so moving a half takes all that was placed in it along.
GameObject* Child(const char* name, GameObject& parent, Vec3 local = {}) {
    GameObject* object = GameObject::Create(name, &parent.GetTransform());
    object->GetTransform().SetLocalPosition(local);
    return object;
}

// The factory behind the arrow_indicator template. It sets no position, so that is left to whoever
// asks for an arrow.
GameObject* MakeArrow() {
    GameObject* arrow = GameObject::Create("arrow_indicator");
    auto* sprite = arrow->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = Art::Get("arrow_indicator");
    sprite->color = Palette::kGain;
    sprite->sortingOrder = kArrowOrder;
    return arrow;
}

UserBoardController* Board(User user, GameObject& half, float y) {
    GameObject* object = Child(user == User::Player ? "PlayerBoard" : "OpponentBoard", half, {0, y, 0});
    // Left, bottom, width and height around the object's own centre: -6, -3.6, 12, 7.2. The
    // outermost cell centres lie on these edges: 6 columns leave 5 gaps of 2.4, which makes 12,
    // and 4 rows leave 3 gaps, which makes 7.2.
    UserBoardController::Area rect{-L::BoardWidth / 2, -L::BoardHeight / 2, L::BoardWidth, L::BoardHeight};
    return object->AddComponent<UserBoardController>(user, rect, GearTemplates::TileId);
}

// Gives null when the template yields no object, and the scene controller's wall is then left
// unset.
WallController* Wall(User user, GameObject& half, float y) {
    GameObject* wall =
        engine::Engine::Current().templates.Instantiate(WallTemplates::IdOf(user), &half.GetTransform());
    if (!wall) return nullptr;
    wall->GetTransform().SetLocalPosition({0, y, 0});
    return wall->GetComponent<WallController>();
}

// One holder: a plate to show the offer on, the touch area over it and the cost label below.
GearHolder* Holder(GameObject& row, float x) {
    GameObject* object = Child("GearHolder", row, {x, 0, 0});
    auto* plate = object->AddComponent<engine::SpriteRenderer>();
    plate->sprite = Art::Get("tile_dark");
    plate->sortingOrder = kHolderOrder;
    auto* holder = object->AddComponent<GearHolder>();
    holder->Container = Child("Container", *object);

    GameObject* panel = Child("GearHolderContextUI", *object);
    // As large as a board cell's spacing, 2.4 each way. At 3.2 from holder to holder, that leaves
    // 0.8 between neighbouring touch areas.
    panel->AddComponent<engine::BoxCollider>()->size = {L::HolderSize, L::HolderSize, 1};
    auto* ui = panel->AddComponent<GearHolderContextUI>();
    ui->TouchArea = panel->AddComponent<TouchArea>();
    // Half the holder's height and a little more: the label's position is 1.2 + 0.3 = 1.5 below
    // the holder's centre.
    auto* cost =
        Child("CostText", *panel, {0, -L::HolderSize / 2 - 0.3f, 0})->AddComponent<engine::TextRenderer>();
    cost->fontSize = 0.9f;
    cost->bold = true;
    cost->sortingOrder = kLabelOrder;
    ui->CostText = cost;
    // Must be set here, as BuildCombatScene reads it back to set the panel up.
    ui->GearHolder = holder;
    return holder;
}

} // namespace

void RegisterCombatScene(engine::Engine& engine, const BoardPlayers& players) {
    // First, because the unit templates below are made from the loaded unit records.
    GameData::Register();
    GearTemplates::Register(engine.templates);
    UnitTemplates::Register(engine.templates, GameData::Get().SortedUnitData);
    WallTemplates::Register(engine.templates);
    EffectTemplates::Register(engine.templates);
    ContextUITemplates::Register(engine.templates);
    RegisterMatchInterface(engine.templates);
    engine.templates.Register("arrow_indicator", MakeArrow);
    // The players are captured by value: the scene is built when it is loaded, and by then the
    // caller's object, or the default argument's temporary, may be gone.
    SceneRegistry::RegisterScene(engine.scenes, kCombatScene, [players] { BuildCombatScene(players); });
}

void BuildCombatScene(const BoardPlayers& players) {
    auto& engine = engine::Engine::Current();
    engine.System<engine::PhysicsWorld>().Configure(kCombatPhysics);
    const GameConfig& config = GameConfig::Get();
    // All null at first, and left so when a bot plays the player's board, which has no holders.
    GearHolderContextUI* holderPanels[L::HolderCount] = {};
    {
        // Lasts to the end of this block. Objects made inside belong to the batch, and the set-up
        // of the holder panels has to stay outside it.
        engine::World::Batch batch(engine.world);
        GameObject::Create("BackgroundAudio")->AddComponent<BackgroundAudio>()->SFX = "combat_music";
        GameObject* eye = GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->GetTransform().SetPosition({0, 0, L::CameraDepth});
        auto* camera = eye->AddComponent<engine::Camera>();
        camera->orthographicSize = config.CameraModeZooms.x;
        // The scene's game camera; the match moves it, the player's drags do not.
        auto* cameraController = eye->AddComponent<CameraController>();
        cameraController->Camera = camera;
        cameraController->disableControl = true;
        cameraController->disableZoom = true;

        GameObject* background = GameObject::Create("Background");
        auto* backdrop = background->AddComponent<engine::SpriteRenderer>();
        backdrop->sprite = Art::Get("background");
        backdrop->sortingOrder = -100;

        // Both halves are placed before anything is put in them, at the first value of their
        // configured heights.
        GameObject* enemyHalf = GameObject::Create("EnemyScene");
        enemyHalf->GetTransform().SetPosition({0, config.EnemySceneYPos.x, 0});
        GameObject* playerHalf = GameObject::Create("PlayerScene");
        playerHalf->GetTransform().SetPosition({0, config.PlayerSceneYPos.x, 0});

        // The scene controller comes first: its round-start handler must run before the others'.
        auto* scene =
            GameObject::Create("CombatMatchSceneController")->AddComponent<CombatMatchSceneController>();
        scene->EnemyScene = enemyHalf;
        scene->PlayerScene = playerHalf;
        scene->OpponentWall = Wall(User::Opponent, *enemyHalf, L::WallOffset);
        scene->PlayerWall = Wall(User::Player, *playerHalf, -L::WallOffset);

        UserBoardController* playerBoard = Board(User::Player, *playerHalf, -L::BoardOffset);
        // The two branches exclude each other: a bot's board has no gear choice and no touch
        // input, and code that looks for these must cope with their absence.
        if (players.playerIsBot) {
            // Made before the opponent's, so that the opponent's stays the scene's instance.
            auto* bot = GameObject::Create("PlayerBoardBot")->AddComponent<EnemyBoardInputController>();
            bot->UserBoardController = playerBoard;
            bot->Side = User::Player;
            bot->ForcedStrategy = players.playerStrategy;
        } else {
            GameObject* row = Child("GearChoice", *playerHalf, {0, L::HolderOffset, 0});
            GameObject* container = Child("Container", *row);
            auto* choice = row->AddComponent<GearChoiceController>();
            choice->Container = container;
            // Centred on the row: with 3 holders, i - 1 gives -1, 0 and 1, so they stand at x =
            // -3.2, 0 and 3.2.
            for (int i = 0; i < L::HolderCount; ++i) {
                GearHolder* holder = Holder(
                    *container, (static_cast<float>(i) - (L::HolderCount - 1) / 2.0f) * L::HolderSpacing);
                choice->Holders.emplace_back(holder);
                // The panel sits on a child of the holder, hence the search below it. It is kept
                // for the loop after the batch.
                holderPanels[i] = holder->GetComponentInChildren<GearHolderContextUI>();
            }
            GameObject::Create("PlayerBoardInputController")
                ->AddComponent<PlayerBoardInputController>()
                ->UserBoardController = playerBoard;
        }
        auto* enemy =
            GameObject::Create("EnemyBoardInputController")->AddComponent<EnemyBoardInputController>();
        enemy->UserBoardController = Board(User::Opponent, *enemyHalf, L::BoardOffset);
        // Without a value the opponent's logic chooses its strategy itself.
        enemy->ForcedStrategy = players.opponentStrategy;

        GameObject::Create("CameraHighlightController")->AddComponent<CameraHighlightController>();
        // The context widgets the scene's objects ask for: floating texts, hit-point bars and gear panels.
        GameObject::Create("ContextUIController")->AddComponent<ContextUIController>();
        GameObject::Create("AbandonedMatch")->AddComponent<AbandonedMatch>();
        engine::Canvas& canvas = *UIBuilder::RootCanvas();
        // After the scene controller, so the overlays' handlers run after its own.
        MatchInterface match = BuildMatchInterface(canvas);
        // Over the board and its banners, under the pause a player may ask for in a guided turn.
        DialogLayouts::BuildDialogPanel(canvas)->GetTransform().SetSiblingIndex(
            match.Pause->GetTransform().GetSiblingIndex());
        // After the gear choice, so it offers its scripted gear over the choice's own.
        if (!players.playerIsBot)
            GameObject::Create("TutorialCombatController")->AddComponent<TutorialCombatController>();
        // Reached from the pause panel; the settings' own open button is the menu's.
        PanelCaptions captions = LocalizedCaptions();
        // The panel itself stays usable; only the button that would open it from the screen is
        // switched off.
        PanelLayouts::BuildSettingsPanel(canvas, captions)
            ->SettingsHUDButton->GetGameObject()
            .SetActive(false);
        PanelLayouts::BuildYesNoPanel(canvas, captions);
    }
    // Runs once the batch is over and all the scene's objects exist. The null test covers the
    // match in which a bot plays the player's board.
    for (GearHolderContextUI* panel : holderPanels)
        if (panel) panel->Setup(*panel->GearHolder);
}

} // namespace tf::app
