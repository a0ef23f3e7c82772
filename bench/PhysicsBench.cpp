/*
 * Measures how long one physics step takes in a dense crowd. The constructor builds the scene, 150
 * untimed steps bring the crowds into contact, and the timed loop then goes on stepping that same
 * scene, so its state carries over from one iteration to the next. Each step sets the velocities
 * first and then advances the world by 0.02 s.
 */
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/runtime/Engine.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace tf::engine;

namespace {

// Two crowds of 200 circles pressing against each other in a corridor, as units in a fight, and 100
// kinematic triggers flying back and forth across them, as projectiles.
class CrowdFight {
public:
    CrowdFight() {
        for (float y : {-6.3f, 6.3f}) {
            auto* wall = GameObject::Create("wall");
            wall->GetTransform().SetPosition({0, y});
            wall->AddComponent<BoxCollider2D>()->SetSize({60, 1});
        }
        for (int side = 0; side < 2; ++side)
            for (int row = 0; row < 20; ++row)
                for (int col = 0; col < 10; ++col) {
                    float sign = side == 0 ? -1.0f : 1.0f;
                    // Neighbours stand 0.55 apart with a diameter of 0.5, so none overlap at the
                    // start. The right side sits 0.1 higher, so facing units do not meet exactly
                    // head on.
                    Vec2 at{sign * (2 + col * 0.55f), -5.5f + row * 0.55f + side * 0.1f};
                    auto* body = Spawn(at, 0.25f, RigidbodyType2D::Dynamic);
                    body->SetFreezeRotation(true);
                    units.push_back({body, {-sign * 2, 0}});
                }
        for (int i = 0; i < 100; ++i) {
            auto* body = Spawn({-9.9f + i * 0.2f, -5.0f + static_cast<float>(i % 10)}, 0.1f,
                               RigidbodyType2D::Kinematic);
            body->GetComponent<CircleCollider2D>()->SetTrigger(true);
            body->SetVelocity({0, i % 2 ? 8.0f : -8.0f});
            projectiles.push_back(body);
        }
    }

    void Step() {
        // Written again before each step, so the units keep pressing whatever the last collisions
        // did to their speed.
        for (auto& u : units)
            u.body->SetVelocity(u.velocity);
        for (auto* p : projectiles) {
            float y = p->Position().y, v = p->Velocity().y;
            // The sign of v is tested too, so a projectile already on its way back is not turned
            // round again while still beyond the limit.
            if ((y > 5.5f && v > 0) || (y < -5.5f && v < 0)) p->SetVelocity({0, -v});
        }
        physics.FixedStep(0.02f);
    }

private:
    struct Unit {
        Rigidbody2D* body;
        Vec2 velocity;
    };

    static Rigidbody2D* Spawn(Vec2 at, float radius, RigidbodyType2D type) {
        auto* go = GameObject::Create("body");
        go->GetTransform().SetPosition(at);
        auto* body = go->AddComponent<Rigidbody2D>();
        body->SetBodyType(type);
        go->AddComponent<CircleCollider2D>()->SetRadius(radius);
        return body;
    }

    // Must stay declared before physics, which is a reference taken from it during construction.
    Engine engine{std::make_unique<HeadlessBackend>(0.02)};
    PhysicsWorld& physics = engine.System<PhysicsWorld>();
    std::vector<Unit> units;
    std::vector<Rigidbody2D*> projectiles;
};

void BM_PhysicsStep_CrowdsPressing_400Dynamic_100Kinematic(benchmark::State& state) {
    CrowdFight fight;
    for (int i = 0; i < 150; ++i) // the fronts meet after about 1 s
        fight.Step();
    for (auto _ : state)
        fight.Step();
}
BENCHMARK(BM_PhysicsStep_CrowdsPressing_400Dynamic_100Kinematic)->Unit(benchmark::kMicrosecond);

} // namespace
