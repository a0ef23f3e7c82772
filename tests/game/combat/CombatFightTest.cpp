#include "game/combat/CombatTestScene.h"

#include <algorithm>
#include <limits>
#include <map>

namespace tf::testing {
namespace {

using engine::Vec2;

// A whole combat in the headless engine: a hundred soldiers against a hundred archers, landing in waves
// as spawner gears would order them, fighting until one wall falls or nobody is left.
class CombatFightTest : public CombatTestScene {
protected:
    CombatFightTest() {
        // The shipped sheet's soldier and archer.
        AddUnit(Record("soldier", 10, 60, 1.6f, 1.0f, 0.25f, 150));
        AddUnit(Record("archer", 8, 35, 9, 1.2f, 0.1f, 130));
        GameConfig::Get().CombatXSpawnSize = 8;
        BuildScene();
        Match().onCombatEnd.Add([this](User winner) { decisions.push_back(winner); });
    }

    // The landed units that have stood in the simulation for a while: landings may overlap for the few
    // steps the simulation takes to push them apart.
    std::vector<std::pair<Vec2, float>> Settled(int frame) {
        std::vector<std::pair<Vec2, float>> out;
        for (User side : {User::Player, User::Opponent})
            for (auto& ref : scene->Units().GetUnits(side)) {
                UnitBaseAI* unit = ref.Get();
                if (!unit || unit->HPController()->IsDead()) continue;
                auto id = unit->Handle();
                auto [it, added] = landedAt.try_emplace(uint64_t{id.index} << 32 | id.generation, frame);
                if (frame - it->second < kSettleFrames) continue;
                out.push_back({unit->GetTransform().Position().XY(),
                               static_cast<engine::CircleCollider2D*>(unit->Shape2D())->Radius()});
            }
        return out;
    }

    static constexpr int kSettleFrames = 25;
    std::map<uint64_t, int> landedAt; // by handle, which is never reused
    std::vector<User> decisions;
};

TEST_F(CombatFightTest, HundredSoldiersAgainstHundredArchersFightToADecision) {
    StartCombat();
    int ordered = 0;
    float deepestOverlap = 0;
    int touchingPairs = 0;
    for (int frame = 0; frame < 6000 && decisions.empty(); ++frame) {
        if (frame % 15 == 0 && ordered < 100) { // ten of each side every 0.3 s
            for (int i = 0; i < 10; ++i, ++ordered) {
                scene->SpawnUnit("soldier", User::Player, {0, -28, -2}, 0, 1);
                scene->SpawnUnit("archer", User::Opponent, {0, 28, -2}, 0, 1);
            }
        }
        engine.Step(1);
        auto bodies = Settled(frame);
        if (frame % 10 != 0) continue;
        for (size_t i = 0; i < bodies.size(); ++i)
            for (size_t j = i + 1; j < bodies.size(); ++j) {
                float apart = Vec2::Distance(bodies[i].first, bodies[j].first);
                float overlap = bodies[i].second + bodies[j].second - apart;
                deepestOverlap = std::max(deepestOverlap, overlap);
                touchingPairs += overlap > -0.05f;
            }
    }
    ASSERT_EQ(decisions.size(), 1u) << "decided once, within two minutes of combat";
    EXPECT_EQ(ordered, 100);
    EXPECT_GT(touchingPairs, 100) << "units press against each other";
    EXPECT_LT(deepestOverlap, 0.15f) << "and never pass through each other";
    EXPECT_FALSE(scene->CombatActive);
}

} // namespace
} // namespace tf::testing
