#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/ScratchFolder.h"
#include "framework/core/Singleton.h"
#include "game/combat/CombatMatchSceneController.h"
#include "game/combat/CombatPhysics.h"
#include "game/combat/WallController.h"
#include "game/combat/WallTemplates.h"
#include "game/config/GameConfig.h"
#include "game/config/GameData.h"
#include "game/health/HPController.h"
#include "game/match/CombatMatchController.h"
#include "game/match/MatchPauseLink.h"
#include "game/units/UnitBaseAI.h"
#include "game/units/UnitProjectileController.h"
#include "game/units/UnitTemplates.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

using namespace tf;
using engine::GameObject;
using engine::Vec3;

namespace {

// A combat in full swing: two blocks of 200 soldiers pressing and striking in the middle of the field
// between the walls, with 100 arrows in flight over them. Nobody dies and no arrow lands, so every
// step costs the same: unit logic, strikes and their hits, projectile flight and the physics of the crowd.
// Units that chose their targets in formation engage the front rows; units that chose them as they
// landed chase targets buried in the other block, and the whole crowd jams.
class CombatInFullSwing {
public:
    static constexpr int kPerSide = 200;
    static constexpr int kProjectiles = 100;

    explicit CombatInFullSwing(bool chooseInFormation) {
        Singletons::ResetAllForTests();
        physics.Configure(kCombatPhysics);
        auto& config = GameConfig::Get();
        config.TurnsPerArena = {1};
        config.SuddenDeathTime = 1e6f;
        config.MaxUnitsPerSide = 0; // the crowds are the point
        config.TrailVFXPrefab = "";
        config.EnemySceneYPos = {0, 0};
        config.PlayerSceneYPos = {0, 0};
        auto& data = GameData::Get();
        UnitTemplates::Register(engine.templates, data.SortedUnitData);
        WallTemplates::Register(engine.templates);
        engine.templates.Register("endless_arrow", [] {
            GameObject* shot = GameObject::Create("arrow");
            shot->AddComponent<UnitProjectileController>()->MovementTime = 1e6f;
            return shot;
        });

        auto* eye = GameObject::Create("Main Camera");
        eye->GetTransform().SetPosition({0, 0, -10});
        eye->AddComponent<engine::Camera>()->orthographicSize = 25;
        auto* scene = GameObject::Create("scene")->AddComponent<CombatMatchSceneController>();
        scene->OpponentWall = Wall(User::Opponent, 20);
        scene->PlayerWall = Wall(User::Player, -20);
        engine.Step(1);
        auto& match = CombatMatchController::Instance();
        match.EndTurn(User::Player);
        match.EndTurn(User::Opponent);

        // Held by an overlay until they stand in their blocks, so they choose their targets from there.
        if (chooseInFormation) MatchPauseLink::SetOverlayQuery([](bool) { return true; });
        for (int i = 0; i < kPerSide; ++i) {
            scene->SpawnUnit("soldier", User::Player, {0, -25, -2}, 0, 1);
            scene->SpawnUnit("soldier", User::Opponent, {0, 25, -2}, 0, 1);
        }
        engine.Step(30); // the landing flights
        // Blocks of 20 x 10, a unit apart, facing each other across the middle.
        for (User side : {User::Player, User::Opponent}) {
            const auto& units = scene->Units().GetUnits(side);
            float sign = side == User::Player ? -1.0f : 1.0f;
            for (size_t i = 0; i < units.size(); ++i) {
                UnitBaseAI* unit = units[i].Get();
                unit->HPController()->OverrideHP(1 << 30, true, true);
                unit->GetTransform().SetPosition({-9.5f + static_cast<float>(i % 20),
                                                  sign * (2 + static_cast<float>(i / 20)) + sign * 0.1f, 0});
                unit->Body2D()->SetVelocity({});
            }
        }
        const auto& shooters = scene->Units().GetUnits(User::Player);
        const auto& targets = scene->Units().GetUnits(User::Opponent);
        for (int i = 0; i < kProjectiles; ++i) {
            UnitBaseAI* from = shooters[static_cast<size_t>(i)].Get();
            UnitBaseAI* to = targets[static_cast<size_t>(i)].Get();
            engine.templates.Instantiate("endless_arrow", from->GetTransform().Position())
                ->GetComponent<UnitProjectileController>()
                ->Shoot(*to->HPController(), 1, from->GetGameObject());
        }
        MatchPauseLink::SetOverlayQuery({});
        engine.Step(150); // the fronts meet and the strikes begin
    }
    ~CombatInFullSwing() { Singletons::ResetAllForTests(); }

    // What the step carried, to check the scene is what it claims.
    int Attacking() const {
        int n = 0;
        for (auto* unit : engine.world.FindObjectsOfType<UnitBaseAI>())
            n += unit->CurrentState() == UnitBaseAI::State::Attack;
        return n;
    }
    int InFlight() const {
        int n = 0;
        for (auto* shot : engine.world.FindObjectsOfType<UnitProjectileController>())
            n += shot->IsMoving();
        return n;
    }
    int Bodies() const { return physics.BodyCount(); }

    void Step() { engine.Step(1); }

private:
    WallController* Wall(User user, float y) {
        GameObject* wall = engine.templates.Instantiate(WallTemplates::IdOf(user), Vec3{0, y, 0});
        return wall->GetComponent<WallController>();
    }

    engine::ScratchFolder dataDir;
    engine::Engine engine{
        std::make_unique<engine::HeadlessBackend>(0.02),
        engine::EngineConfig{.dataDir = dataDir.path, .resourcesDir = TICKFORGE_TEST_RESOURCES}};
    engine::PhysicsWorld& physics = engine.System<engine::PhysicsWorld>();
};

// One frame of 0.02 s: exactly one physics step with the units' logic, then the frame's projectile
// flight and tweens.
void BM_CombatStep_200PerSide_100Projectiles(benchmark::State& state) {
    CombatInFullSwing fight(true);
    for (auto _ : state)
        fight.Step();
    state.counters["attacking"] = fight.Attacking();
    state.counters["in_flight"] = fight.InFlight();
    state.counters["bodies"] = fight.Bodies();
}
BENCHMARK(BM_CombatStep_200PerSide_100Projectiles)->Unit(benchmark::kMicrosecond);

void BM_CombatStep_200PerSide_100Projectiles_Jammed(benchmark::State& state) {
    CombatInFullSwing fight(false);
    for (auto _ : state)
        fight.Step();
    state.counters["attacking"] = fight.Attacking();
}
BENCHMARK(BM_CombatStep_200PerSide_100Projectiles_Jammed)->Unit(benchmark::kMicrosecond);

} // namespace
