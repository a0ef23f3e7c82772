/*
 * Sets up a small but complete combat for tests that need real units, walls, physics and a match.
 * The constructor resets the shared singletons and fills in the configuration, and BuildScene then
 * creates the objects and runs the first frame. Between the two, a derived fixture can change
 * records and settings that the scene reads while it is built. After that StartCombat opens the
 * fight, and Spawn, Place and Teleport bring units onto the field.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/ScratchFolder.h"
#include "framework/core/Singleton.h"
#include "framework/tutorial/CameraHighlightController.h"
#include "game/combat/CombatMatchSceneController.h"
#include "game/combat/CombatPhysics.h"
#include "game/combat/WallController.h"
#include "game/combat/WallTemplates.h"
#include "game/config/GameConfig.h"
#include "game/config/GameData.h"
#include "game/health/HPController.h"
#include "game/match/CombatMatchController.h"
#include "game/units/UnitBaseAI.h"
#include "game/units/UnitTemplates.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tf::testing {

// A headless combat scene: camera, the two halves with their walls 40 apart, the scene controller and
// unit records of known values. Frames last one physics step (0.02 s), so frames count steps.
class CombatTestScene : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.02;
    static constexpr float kWallY = 20;
    static constexpr int kFlightFrames = 26; // the 0.5 s landing flight, and a frame for its completion

    CombatTestScene()
        : engine(std::make_unique<engine::HeadlessBackend>(kFrame),
                 engine::EngineConfig{
                     .seed = 5, .dataDir = dataDir.path, .resourcesDir = TICKFORGE_TEST_RESOURCES}) {
        // Configuration, unit records and the match live in singletons, so what an earlier test
        // left behind must go before new values are written.
        Singletons::ResetAllForTests();
        engine::Log::ClearCaptured();
        engine.System<engine::PhysicsWorld>().Configure(kCombatPhysics);

        auto& config = GameConfig::Get();
        config.Rounds = 3;
        // One turn for each side, which is why StartCombat needs exactly two calls of EndTurn.
        config.TurnsPerArena = {1};
        config.SuddenDeathTime = 60;
        // 0 means no limit on units.
        config.MaxUnitsPerSide = 0;
        // 0 puts the landings at x = 0, so tests know where a unit comes down unless they widen
        // the band.
        config.CombatXSpawnSize = 0;
        // Camera sizes: 15 for the board view, 25 for the combat view.
        config.CameraModeZooms = {15, 25};
        config.EnemySceneYPos = {0, 0};
        config.PlayerSceneYPos = {0, 0};
        config.TrailVFXPrefab = UnitTemplates::TrailId;

        //              id         damage  hp  range delay lane  speed
        AddUnit(Record("soldier", 10, 100, 1.5f, 0.25f, 0.25f, 150));
        AddUnit(Record("archer", 8, 60, 9, 1.2f, 0.1f, 130));
    }
    // Runs before the members are destroyed, so the singletons let go of their state while the
    // engine still exists.
    ~CombatTestScene() override { Singletons::ResetAllForTests(); }

    static UnitData Record(std::string id, int damage, int health, float range, float delay, float lane,
                           float speed, std::string modifier = {}) {
        UnitData unit;
        unit.Id = std::move(id);
        unit.BaseDamage = damage;
        unit.BaseHealth = health;
        unit.Range = range;
        unit.DamageDelay = delay;
        unit.SpawnLanePerc = lane;
        unit.BaseMovementSpeed = speed;
        // The same for all records made here; a test that needs another value has to set it on the
        // returned record.
        unit.Threshold = 3;
        unit.Modifier = std::move(modifier);
        return unit;
    }
    // Before the scene is built: templates are made for the records known then.
    void AddUnit(UnitData unit) {
        // Copied first, because the record, its id included, is moved away in the next statement.
        std::string id = unit.Id;
        // A record with a known id replaces the old one: the fight test's soldier with 60 health
        // takes the place of the one with 100.
        GameData::Get().UnitData.InsertOrAssign(id, std::move(unit));
    }

    // The scene as the app lays it out, then its first frame, which starts the match.
    void BuildScene() {
        // Holds pointers into the unit table, so the table must not change until the templates are
        // registered.
        std::vector<const UnitData*> records;
        for (auto& [id, unit] : GameData::Get().UnitData)
            records.push_back(&unit);
        // Both registrations come before the walls below, which are instantiated from their
        // templates.
        UnitTemplates::Register(engine.templates, records);
        WallTemplates::Register(engine.templates);

        auto* eye = engine::GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->GetTransform().SetPosition({0, 0, -10});
        camera = eye->AddComponent<engine::Camera>();
        camera->orthographicSize = 25;

        auto* enemyHalf = engine::GameObject::Create("EnemyScene");
        auto* playerHalf = engine::GameObject::Create("PlayerScene");
        opponentWall = Wall(User::Opponent, *enemyHalf, kWallY);
        playerWall = Wall(User::Player, *playerHalf, -kWallY);

        // The highlight whose blockers the scene's camera moves hold.
        engine::GameObject::Create("CameraHighlightController")->AddComponent<CameraHighlightController>();
        auto* object = engine::GameObject::Create("CombatMatchSceneController");
        scene = object->AddComponent<CombatMatchSceneController>();
        // The links have to be set before the step at the end, since the controller's first frame
        // already starts the match.
        scene->EnemyScene = enemyHalf;
        scene->PlayerScene = playerHalf;
        scene->OpponentWall = opponentWall;
        scene->PlayerWall = playerWall;
        engine.Step(1);
    }

    // The wall becomes a child of its half and moves with it. The y is local and equals the world
    // position while the half stands at the origin.
    WallController* Wall(User user, engine::GameObject& half, float y) {
        auto* wall = engine.templates.Instantiate(WallTemplates::IdOf(user), &half.GetTransform());
        wall->GetTransform().SetLocalPosition({0, y, 0});
        return wall->GetComponent<WallController>();
    }

    CombatMatchController& Match() { return CombatMatchController::Instance(); }

    // Both sides end their one turn.
    void StartCombat() {
        // The active user is read anew for each call: the first ends the opening side's turn, the
        // second that of the side it passed to.
        Match().EndTurn(Match().TurnActiveUser);
        Match().EndTurn(Match().TurnActiveUser);
        // A failed assertion leaves this helper but not the calling test, which runs on with the
        // failure recorded.
        ASSERT_TRUE(scene->CombatActive);
    }

    // Orders a unit and waits for its landing.
    UnitBaseAI* Spawn(const std::string& id, User user, int level = 0, float mult = 1) {
        size_t before = scene->Units().GetUnits(user).size();
        // Ordered from 5 units behind the side's own wall: y = -25 for the player, whose wall
        // stands at -20.
        scene->SpawnUnit(id, user, {0, user == User::Player ? -25.0f : 25.0f, -4}, level, mult);
        engine.Step(kFlightFrames);
        const auto& units = scene->Units().GetUnits(user);
        EXPECT_EQ(units.size(), before + 1) << id << " did not land";
        // Landed units are appended, so the last entry is the new one. If the list did not grow,
        // the result is null rather than some older unit.
        return units.size() > before ? units.back().Get() : nullptr;
    }
    // Lands a unit and puts it at a point of the field.
    UnitBaseAI* Place(const std::string& id, User user, engine::Vec2 at) {
        UnitBaseAI* unit = Spawn(id, user);
        if (unit) Teleport(*unit, at);
        return unit;
    }
    static void Teleport(UnitBaseAI& unit, engine::Vec2 at) {
        unit.GetTransform().SetPosition({at.x, at.y, 0});
        // Cleared so that the unit does not carry on with the speed it had at its old place.
        unit.Body2D()->SetVelocity({});
    }

    // Valid after BuildScene, which sets both walls; before that the pointers are null.
    HPController& WallHP(User user) {
        return *(user == User::Player ? playerWall : opponentWall)->HPController();
    }

    // Declared before the engine, whose configuration takes its path. Members are destroyed in
    // reverse order, so the folder also outlives the engine.
    engine::ScratchFolder dataDir;
    engine::Engine engine;
    // Set by BuildScene, like the pointers below. The scene's objects belong to the engine's
    // world, so nothing is deleted here.
    engine::Camera* camera = nullptr;
    CombatMatchSceneController* scene = nullptr;
    WallController* opponentWall = nullptr;
    WallController* playerWall = nullptr;
};

} // namespace tf::testing
