/*
 * Casts 3D rays at box and sphere colliders and checks which one is hit, at what distance, and
 * what counts as a miss. No test steps the engine: placing, scaling, turning and switching
 * colliders must show in the very next query. The last test closes the loop with the camera, going
 * from a world point to the screen and back along a ray.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <string>

using namespace tf::engine;

namespace {

class PhysicsRaycastTest : public ::testing::Test {
protected:
    Engine engine{std::make_unique<HeadlessBackend>()};

    // The box keeps its default size, one unit with the object at its centre, so a box at z = 5
    // has its near face at 4.5.
    static BoxCollider* BoxAt(const std::string& name, Vec3 at) {
        auto* go = GameObject::Create(name);
        go->GetTransform().SetPosition(at);
        return go->AddComponent<BoxCollider>();
    }
    // Turns a miss into "none", so hits and misses can be compared as plain strings without
    // unwrapping the optional.
    static std::string NameOf(const std::optional<RaycastHit>& hit) {
        return hit ? hit->collider->GetGameObject().Name() : "none";
    }
};

struct OrderCase {
    // Both orders of creation must give the same answer, so the result cannot hang on which
    // collider was added first.
    bool farEnabledFirst;
};

class NearestTest : public PhysicsRaycastTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(NearestTest, PicksTheNearestOfTwoBoxes) {
    if (GetParam().farEnabledFirst) BoxAt("far", {0, 0, 10});
    BoxAt("near", {0, 0, 5});
    if (!GetParam().farEnabledFirst) BoxAt("far", {0, 0, 10});
    Ray ray{{0, 0, 0}, {0, 0, 2}}; // not unit length on purpose

    auto hit = Physics::Raycast(ray);
    EXPECT_EQ(NameOf(hit), "near");
    // Distance is in world units and not in lengths of the direction, which is 2 here; otherwise
    // this would read 2.25.
    EXPECT_NEAR(hit->distance, 4.5f, 1e-5);
    EXPECT_NEAR(hit->point.z, 4.5f, 1e-5);
    auto all = Physics::RaycastAll(ray);
    ASSERT_EQ(all.size(), 2u);
    // The list is sorted by distance, also when "far" was created first.
    EXPECT_EQ(all[1].collider->GetGameObject().Name(), "far");
    EXPECT_NEAR(all[1].distance, 9.5f, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Orders, NearestTest, ::testing::Values(OrderCase{false}, OrderCase{true}));

TEST_F(PhysicsRaycastTest, SwitchedOffAndOutOfReachCollidersAreNotHit) {
    auto* near = BoxAt("near", {0, 0, 5});
    BoxAt("far", {0, 0, 10});
    Ray ray{{0, 0, 0}, {0, 0, 1}};
    near->SetEnabled(false);
    EXPECT_EQ(NameOf(Physics::Raycast(ray)), "far");
    near->SetEnabled(true);
    // The second way to switch a collider off: the component stays enabled but its object is
    // inactive.
    near->GetGameObject().SetActive(false);
    EXPECT_EQ(NameOf(Physics::Raycast(ray)), "far");
    // The near face of "far" is at 9.5, just out of reach; that of "near", at 4.5, is within it.
    EXPECT_EQ(NameOf(Physics::Raycast(ray, 9)), "none");
    near->GetGameObject().SetActive(true);
    EXPECT_EQ(NameOf(Physics::Raycast(ray, 9)), "near");
}

// A box stretched to 2 along its x and turned 90 degrees about z: 1 wide and 2 tall in the world.
struct ShapeCase {
    Ray ray;
    float distance; // < 0: miss
};

class TurnedBoxTest : public PhysicsRaycastTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(TurnedBoxTest, BoxTurnsAndScalesWithItsObject) {
    auto* box = BoxAt("box", {0, 0, 0});
    box->GetTransform().SetLocalScale({2, 1, 1});
    box->GetTransform().SetEulerAngles({0, 0, 90});
    auto hit = Physics::Raycast(GetParam().ray);
    if (GetParam().distance < 0) {
        EXPECT_FALSE(hit);
        return;
    }
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, GetParam().distance, 1e-4);
}

// The turned box spans -0.5 to 0.5 in x and -1 to 1 in y. From x = -5 the face is 4.5 away, from y
// = -5 it is 4 away. A ray at height 0.9 still hits and one at 1.1 passes above.
INSTANTIATE_TEST_SUITE_P(Rays, TurnedBoxTest,
                         ::testing::Values(ShapeCase{{{-5, 0, 0}, {1, 0, 0}}, 4.5f},
                                           ShapeCase{{{0, -5, 0}, {0, 1, 0}}, 4},
                                           ShapeCase{{{-5, 0.9f, 0}, {1, 0, 0}}, 4.5f},
                                           ShapeCase{{{-5, 1.1f, 0}, {1, 0, 0}}, -1},
                                           ShapeCase{{{0, 0, 0}, {1, 0, 0}}, -1})); // starts inside

TEST_F(PhysicsRaycastTest, SphereGrowsWithTheLargestScale) {
    auto* go = GameObject::Create("ball");
    go->GetTransform().SetPosition({0, 0, 10});
    go->GetTransform().SetLocalScale({1, 3, 1});
    auto* sphere = go->AddComponent<SphereCollider>();
    sphere->center = {0, 0, 1}; // scaled by 1 along z
    auto hit = Physics::Raycast({{0, 0, 0}, {0, 0, 1}});
    ASSERT_TRUE(hit);
    // The centre lies at 10 + 1 = 11. The default radius of 0.5 grows by the largest scale, 3, to
    // 1.5, so the ray enters at 9.5, and the ray at height 1.6 below just misses.
    EXPECT_NEAR(hit->distance, 11 - 1.5f, 1e-4);
    EXPECT_FALSE(Physics::Raycast({{0, 1.6f, 0}, {0, 0, 1}}));
    EXPECT_FALSE(Physics::Raycast({{0, 0, 11}, {0, 0, 1}})) << "starts inside";
    EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, {0, 0, -1}})) << "behind the ray";
}

TEST_F(PhysicsRaycastTest, TapThroughTheCameraFindsTheObjectUnderIt) {
    auto* cam = GameObject::Create("camera");
    cam->GetTransform().SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<Camera>();
    // The boxes differ in height as well as in side, so a flipped or swapped screen axis would
    // send the ray past them.
    BoxAt("left", {-2, 1, 0});
    BoxAt("right", {2, -3, 0});

    for (const char* name : {"left", "right"}) {
        Vec3 screen = camera->WorldToScreenPoint(engine.world.Find(name)->GetTransform().Position());
        EXPECT_EQ(NameOf(Physics::Raycast(camera->ScreenPointToRay(screen.XY()))), name);
    }
    // The origin lies in the gap between the boxes, so a ray through its screen point has to miss
    // both.
    Vec3 empty = camera->WorldToScreenPoint({0, 0, 0});
    EXPECT_EQ(NameOf(Physics::Raycast(camera->ScreenPointToRay(empty.XY()))), "none");
}

} // namespace
