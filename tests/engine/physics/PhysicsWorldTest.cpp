/*
 * Checks the overlap and ray queries of the 2D physics world, and what happens to bodies and
 * solver settings when scenes change. The query tests share four objects built in SetUp and mostly
 * ask without a step, because new shapes and new sizes count at once; a transform moved by hand
 * reaches its body only with the next step. The scene tests register scenes, load them and step,
 * since a load is carried out by the step that follows it.
 */
#include "PhysicsTestSupport.h"

#include <algorithm>
#include <cmath>

using namespace tf::engine;
using tf::engine::test::PhysicsTest;

namespace {

// a: circle at the origin; b: box at (3, 0); c: trigger circle at (0, 3); d: switched-off circle at (-3, 0).
class QueryTest : public PhysicsTest {
protected:
    void SetUp() override {
        Circle("a", {0, 0});
        Box("b", {3, 0}, {1, 1}, RigidbodyType2D::Static);
        // Far enough up to stay clear of the rays along y = 0 and y = 1.6: its lower edge is at
        // 2.5.
        Circle("c", {0, 3})->GetComponent<CircleCollider2D>()->SetTrigger(true);
        Body(Circle("d", {-3, 0})).SetSimulated(false);
    }

    std::vector<std::string> Overlapping(Vec2 center, float radius) {
        std::vector<std::string> names;
        for (auto* c : Physics().OverlapCircle(center, radius))
            names.push_back(c->GetGameObject().Name());
        // Sorted so that the expected lists do not depend on the order in which the world reports
        // shapes.
        std::sort(names.begin(), names.end());
        return names;
    }
};

struct OverlapCase {
    Vec2 center;
    float radius;
    std::vector<std::string> expected;
};

class OverlapTest : public QueryTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlapTest, FindsWhatTheCircleTouches) {
    EXPECT_EQ(Overlapping(GetParam().center, GetParam().radius), GetParam().expected);
}

// Circle "a" ends at x = 0.5 and box "b" starts at 2.5. The first query spans 0.4 to 1.4 and
// reaches only "a"; the second spans 0.4 to 2.6 and reaches both. In the corner case the corner
// (3.5, 0.5) is about 0.28 from the centre, more than the radius of 0.2, although the circle's
// bounding square gets that far.
INSTANTIATE_TEST_SUITE_P(
    Cases, OverlapTest,
    ::testing::Values(OverlapCase{{0.9f, 0}, 0.5f, {"a"}}, OverlapCase{{1.5f, 0}, 1.1f, {"a", "b"}},
                      OverlapCase{{0, 3}, 0.1f, {"c"}},    // triggers count
                      OverlapCase{{-3, 0}, 1, {}},         // not simulated
                      OverlapCase{{3.7f, 0.7f}, 0.2f, {}}, // near the box corner, not on it
                      OverlapCase{{1.6f, 1.6f}, 0.1f, std::vector<std::string>{}})); // empty space

TEST_F(QueryTest, GrownColliderIsFoundAtItsNewSize) {
    Engine::Current().world.Find("a")->GetComponent<CircleCollider2D>()->SetRadius(1.5f);
    // The query spans x from 1.2 to 1.4, outside the old radius of 0.5 and inside the new 1.5. No
    // step is needed in between.
    EXPECT_EQ(Overlapping({1.3f, 0}, 0.1f), std::vector<std::string>{"a"});
}

TEST_F(QueryTest, RaycastReportsTheNearestShapeOnTheWay) {
    auto hit = Physics().Raycast2D({-2, 0}, {2, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->GetGameObject().Name(), "a") << "d is switched off";
    // From x = -2 to the left edge of "a" at -0.5. The direction has length 2, yet the distance is
    // in world units.
    EXPECT_NEAR(hit->distance, 1.5f, 1e-5);
    EXPECT_NEAR(hit->point.x, -0.5f, 1e-5);
    EXPECT_NEAR(hit->normal.x, -1, 1e-5);

    // A ray that starts inside a shape passes over it, so "a" is left out and the face of "b" at
    // 2.5 is the first hit.
    auto fromInside = Physics().Raycast2D({0, 0}, {1, 0}, 10);
    ASSERT_TRUE(fromInside);
    EXPECT_EQ(fromInside->collider->GetGameObject().Name(), "b");
    EXPECT_NEAR(fromInside->distance, 2.5f, 1e-5);

    EXPECT_FALSE(Physics().Raycast2D({-2, 0}, {1, 0}, 1.4f)) << "too short";
    EXPECT_FALSE(Physics().Raycast2D({-2, 0}, {0, 0}, 10)) << "no direction";
    EXPECT_FALSE(Physics().Raycast2D({-2, 1.6f}, {1, 0}, 10)) << "passes above everything";
}

TEST_F(QueryTest, RaycastHitsATurnedBoxOnItsCorner) {
    Engine::Current().world.Find("b")->GetTransform().SetEulerAngles({0, 0, 45});
    engine.Step(); // the move reaches the body with the next step
    auto hit = Physics().Raycast2D({5, 0}, {-1, 0}, 10);
    ASSERT_TRUE(hit);
    // Turned by 45 degrees, the unit box points a corner at the ray. Half its diagonal is the root
    // of 0.5, about 0.707, so the hit is at x = 3.707 and not 3.5.
    EXPECT_NEAR(hit->point.x, 3 + std::sqrt(0.5f), 1e-4);
}

TEST_F(PhysicsTest, OffsetShapeTurnsWithItsBody) {
    auto* go = Circle("arm", {10, 0}, 0.3f, RigidbodyType2D::Kinematic);
    // The shape sits 1 to the right of the body, at (11, 0). Turning the body by 90 degrees swings
    // it round to (10, 1).
    go->GetComponent<CircleCollider2D>()->SetOffset({1, 0});
    EXPECT_EQ(Physics().OverlapCircle({11, 0}, 0.1f).size(), 1u);

    go->GetTransform().SetEulerAngles({0, 0, 90});
    engine.Step();
    EXPECT_EQ(Physics().OverlapCircle({10, 1}, 0.1f).size(), 1u);
    EXPECT_TRUE(Physics().OverlapCircle({11, 0}, 0.1f).empty());
    EXPECT_TRUE(Physics().OverlapCircle({10, 0}, 0.1f).empty()) << "nothing at the body's own centre";
}

TEST_F(PhysicsTest, BodiesKeptAcrossASceneLoadCarryOnAndTheRestAreGone) {
    engine.scenes.Register("one", [] { Circle("scenery", {0, 0}); });
    engine.scenes.Register("two", [] {});
    engine.scenes.LoadScene("one");
    engine.Step();
    auto* kept = Circle("kept", {0, 5});
    kept->DontDestroyOnLoad();
    Body(kept).SetVelocity({1, 0});
    engine.Step(25);
    ASSERT_EQ(Physics().BodyCount(), 2);

    engine.scenes.LoadScene("two");
    engine.Step(25);
    EXPECT_EQ(Physics().BodyCount(), 1);
    // 25 steps before the load and 25 from it on make one second at 1 unit per second. The load
    // must cost neither a step nor the velocity.
    EXPECT_NEAR(At(kept).x, 1, 1e-3);
    EXPECT_EQ(Body(kept).Velocity(), Vec2(1, 0));
    EXPECT_EQ(Physics().OverlapCircle(At(kept), 0.1f).size(), 1u);
}

TEST_F(PhysicsTest, SolverSettingsLastAsLongAsTheSceneThatChoseThem) {
    engine.scenes.Register("crowd", [] {
        // Called while the scene is being built, so the settings belong to that scene. "plain"
        // configures nothing and has to get the defaults back, not what "crowd" left behind.
        Engine::Current().System<PhysicsWorld>().Configure(
            {.velocityIterations = 4, .positionIterations = 2, .continuous = false});
    });
    engine.scenes.Register("plain", [] {});
    engine.scenes.LoadScene("crowd");
    engine.Step();
    EXPECT_EQ(Physics().CurrentSettings().velocityIterations, 4);
    EXPECT_FALSE(Physics().CurrentSettings().continuous);

    engine.scenes.LoadScene("plain");
    engine.Step();
    EXPECT_EQ(Physics().CurrentSettings().velocityIterations, PhysicsWorld::Settings{}.velocityIterations);
    EXPECT_EQ(Physics().CurrentSettings().positionIterations, PhysicsWorld::Settings{}.positionIterations);
    EXPECT_TRUE(Physics().CurrentSettings().continuous);
}

} // namespace
