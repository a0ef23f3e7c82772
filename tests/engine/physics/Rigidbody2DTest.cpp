/*
 * Checks how a Rigidbody2D and its object's transform follow each other, and how type, mass,
 * damping, frozen rotation and switching off change the motion. A step first takes over transforms
 * that were moved by hand, then simulates and writes the result back. Frames last 0.02 seconds, so
 * the expected positions are velocity times steps times 0.02, and no gravity enters into them.
 * Contact checks leave a little slack for the solver, while bodies that must not move are compared
 * exactly.
 */
#include "PhysicsTestSupport.h"

#include "engine/core/Log.h"

#include <cmath>

using namespace tf::engine;
using tf::engine::test::PhysicsTest;

namespace {

class Rigidbody2DTest : public PhysicsTest {};

TEST_F(Rigidbody2DTest, SimulationMovesTheTransformAndKeepsItsDepth) {
    auto* go = Circle("ball", {0, 0});
    // The body knows only x and y, so this depth has to come through the simulation untouched.
    go->GetTransform().SetPosition({0, 0, 3});
    Body(go).SetVelocity({1, -2});
    Body(go).SetAngularVelocity(90);
    engine.Step(50); // one second

    Vec3 p = go->GetTransform().Position();
    EXPECT_NEAR(p.x, 1, 1e-4);
    EXPECT_NEAR(p.y, -2, 1e-4);
    EXPECT_EQ(p.z, 3);
    EXPECT_EQ(p.XY(), Body(go).Position());
    // Angular velocity is in degrees per second: 90 for one second.
    EXPECT_NEAR(go->GetTransform().EulerAngles().z, 90, 1e-2);
}

TEST_F(Rigidbody2DTest, MovedTransformTeleportsTheBodyBeforeTheNextStep) {
    auto* go = Circle("ball", {0, 0});
    Body(go).SetVelocity({1, 0});
    engine.Step(10);
    go->GetTransform().SetPosition({5, 5});
    go->GetTransform().SetEulerAngles({0, 0, 30});
    engine.Step();

    // The body jumps to x = 5 first and then moves one step with the velocity it kept: 5 + 1 *
    // 0.02.
    EXPECT_NEAR(Body(go).Position().x, 5.02f, 1e-4);
    EXPECT_NEAR(Body(go).Position().y, 5, 1e-4);
    EXPECT_NEAR(Body(go).Rotation(), 30, 1e-3);
    EXPECT_EQ(Physics().OverlapCircle({5, 5}, 0.1f).size(), 1u);
    EXPECT_TRUE(Physics().OverlapCircle({0.2f, 0}, 0.1f).empty()) << "nothing stays behind at the old place";
}

TEST_F(Rigidbody2DTest, BodyOnAChildFollowsWorldPositions) {
    auto* parent = GameObject::Create("parent");
    parent->GetTransform().SetPosition({10, 0});
    parent->GetTransform().SetLocalScale({2, 2, 1});
    auto* child = Circle("child", {0, 0});
    child->GetTransform().SetParent(&parent->GetTransform(), false);
    child->GetTransform().SetLocalPosition({1, 0});
    engine.Step();
    // The parent's position plus the local offset in its scale: 10 + 1 * 2.
    EXPECT_NEAR(Body(child).Position().x, 12, 1e-5);

    Body(child).SetVelocity({0, 1});
    engine.Step(50);
    EXPECT_NEAR(child->GetTransform().Position().y, 1, 1e-4);
    // One unit up in the world is half a unit inside a parent scaled by 2.
    EXPECT_NEAR(child->GetTransform().LocalPosition().y, 0.5f, 1e-4)
        << "local values are in the parent's scale";
    EXPECT_NEAR(child->GetTransform().Position().x, 12, 1e-4);
}

// A dynamic ball rolls into a resting target of each type.
struct PushCase {
    RigidbodyType2D type;
    bool targetMoves;
};

class PushTest : public PhysicsTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(PushTest, OnlyDynamicBodiesArePushed) {
    auto* ball = Circle("ball", {-2, 0});
    auto* target = Circle("target", {0, 0}, 0.5f, GetParam().type);
    Body(ball).SetVelocity({3, 0});
    engine.Step(50);

    // The gap is 1 and the ball covers 3 units per second, so contact comes after about a third of
    // a second and leaves time for a dynamic target to be pushed well past 0.5.
    EXPECT_EQ(At(target).x > 0.5f, GetParam().targetMoves);
    // Touching centres are 1 apart, the sum of the radii; 0.9 allows for slight overlap.
    EXPECT_LT(At(ball).x, At(target).x - 0.9f) << "the ball never passes through";
    if (!GetParam().targetMoves) {
        EXPECT_EQ(At(target), Vec2(0, 0));
    }
}

INSTANTIATE_TEST_SUITE_P(Types, PushTest,
                         ::testing::Values(PushCase{RigidbodyType2D::Dynamic, true},
                                           PushCase{RigidbodyType2D::Kinematic, false},
                                           PushCase{RigidbodyType2D::Static, false}));

TEST_F(Rigidbody2DTest, BecomingKinematicStopsBeingPushed) {
    auto* ball = Circle("ball", {-2, 0});
    auto* target = Circle("target", {0, 0});
    Body(target).SetBodyType(RigidbodyType2D::Kinematic);
    Body(ball).SetVelocity({3, 0});
    engine.Step(50);
    EXPECT_EQ(At(target), Vec2(0, 0));

    Body(target).SetBodyType(RigidbodyType2D::Dynamic);
    // Set anew, whatever the blocked run left of the ball's velocity. Ten steps at 3 units per
    // second are enough to push the target visibly.
    Body(ball).SetVelocity({3, 0});
    engine.Step(10);
    EXPECT_GT(At(target).x, 0.1f);
}

TEST_F(Rigidbody2DTest, HeavierBodyWinsAHeadOnCollision) {
    // The mass is set before the shape exists; adding the shape must keep it.
    auto* heavy = GameObject::Create("heavy");
    heavy->GetTransform().SetPosition({-1.5f, 0});
    heavy->AddComponent<Rigidbody2D>()->SetMass(10);
    heavy->AddComponent<CircleCollider2D>();
    // Keeps the default mass of 1, a tenth of the other.
    auto* light = Circle("light", {1.5f, 0});
    Body(heavy).SetVelocity({2, 0});
    Body(light).SetVelocity({-2, 0});
    engine.Step(50);

    EXPECT_EQ(Body(heavy).Mass(), 10);
    // Momentum is 10 * 2 - 1 * 2 = 18. Shared by a total mass of 11, it gives a common velocity of
    // about 1.6 if the two move on together, so both must end above 1.
    EXPECT_GT(Body(heavy).Velocity().x, 1);
    EXPECT_GT(Body(light).Velocity().x, 1) << "the light one is carried along";
}

struct FreezeCase {
    bool frozen;
};

class FreezeTest : public PhysicsTest, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(FreezeTest, OffCentreHitTurnsOnlyAFreeBody) {
    auto* box = Box("box", {0, 0});
    Body(box).SetFreezeRotation(GetParam().frozen);
    // The ball's centre is well above that of the box but still below its top edge at 0.5, so the
    // hit pushes the box and also turns it.
    auto* ball = Circle("ball", {-3, 0.45f}, 0.2f);
    Body(ball).SetVelocity({6, 0});
    engine.Step(50);

    float angle = box->GetTransform().EulerAngles().z;
    // Angles may come back just below 360; the remainder folds 359.5 to -0.5, which then counts as
    // not turned.
    bool turned = std::abs(std::remainder(angle, 360.0f)) > 1;
    EXPECT_EQ(turned, !GetParam().frozen) << angle;
    EXPECT_GT(At(box).x, 0.1f) << "pushed either way";
}

INSTANTIATE_TEST_SUITE_P(Rotation, FreezeTest, ::testing::Values(FreezeCase{false}, FreezeCase{true}));

TEST_F(Rigidbody2DTest, DampingSlowsABodyDown) {
    auto* free = Circle("free", {0, 0});
    auto* damped = Circle("damped", {0, 5});
    Body(damped).SetLinearDamping(2);
    Body(free).SetVelocity({4, 0});
    Body(damped).SetVelocity({4, 0});
    engine.Step(50);

    EXPECT_NEAR(Body(free).Velocity().x, 4, 1e-5);
    // Damping of 2 over one second leaves about e to the -2, or 0.135, of the speed: roughly 0.54
    // of the 4.
    EXPECT_LT(Body(damped).Velocity().x, 1);
    EXPECT_GT(Body(damped).Velocity().x, 0);
}

TEST_F(Rigidbody2DTest, UnsimulatedBodyStandsStillLetsOthersThroughAndResumesWhereItWasPlaced) {
    auto* ghost = Circle("ghost", {0, 0});
    auto* ball = Circle("ball", {-2, 0});
    Body(ghost).SetSimulated(false);
    // Set while the body is off: it has no effect until the body is switched on again, and must
    // not be lost by then.
    Body(ghost).SetVelocity({0, 1});
    Body(ball).SetVelocity({4, 0});
    engine.Step(50);
    EXPECT_EQ(At(ghost), Vec2(0, 0));
    // Unhindered, the ball gets from -2 to 2 in one second; blocked, it would stop near -1.
    EXPECT_GT(At(ball).x, 1.5f) << "rolled straight through";
    EXPECT_TRUE(Physics().OverlapCircle({0, 0}, 0.1f).empty());

    // As a unit at the end of its landing flight: placed by hand, then switched on.
    ghost->GetTransform().SetPosition({0, -3});
    Body(ghost).SetSimulated(true);
    engine.Step();
    // Starts from where the transform was put and moves one step with the velocity given while it
    // was off.
    EXPECT_NEAR(Body(ghost).Position().y, -3 + 0.02f, 1e-4);
    EXPECT_EQ(Physics().OverlapCircle({0, -3}, 0.1f).size(), 1u);
}

TEST_F(Rigidbody2DTest, DisabledObjectLeavesTheSimulationAndComesBack) {
    auto* wall = Circle("wall", {0, 0}, 0.5f, RigidbodyType2D::Static);
    int bodies = Physics().BodyCount();
    wall->SetActive(false);
    // The body leaves at once, without a step, and so does its shape in the query below.
    EXPECT_EQ(Physics().BodyCount(), bodies - 1);
    EXPECT_TRUE(Physics().OverlapCircle({0, 0}, 0.1f).empty());

    auto* ball = Circle("ball", {-2, 0});
    Body(ball).SetVelocity({4, 0});
    engine.Step(50);
    EXPECT_GT(At(ball).x, 1.5f);

    wall->SetActive(true);
    ball->GetTransform().SetPosition({-2, 0});
    Body(ball).SetVelocity({4, 0});
    engine.Step(50);
    // Wall and ball touch when their centres are 1 apart, so a blocked ball stays near x = -1.
    EXPECT_LT(At(ball).x, -0.9f) << "blocked again";

    Destroy(wall);
    Destroy(ball);
    engine.Step();
    EXPECT_EQ(Physics().BodyCount(), 0);
}

TEST_F(Rigidbody2DTest, CollidersMoveOntoALaterBodyAndBackToStaticWhenItGoes) {
    auto* go = GameObject::Create("thing");
    auto* shape = go->AddComponent<CircleCollider2D>();
    EXPECT_EQ(shape->AttachedRigidbody(), nullptr);
    EXPECT_EQ(Physics().BodyCount(), 1) << "a collider alone stands on a static body";

    auto* body = go->AddComponent<Rigidbody2D>();
    EXPECT_EQ(shape->AttachedRigidbody(), body);
    // The new body takes the place of the static one that carried the collider, so the count does
    // not rise.
    EXPECT_EQ(Physics().BodyCount(), 1);
    body->SetVelocity({1, 0});
    engine.Step(50);
    EXPECT_NEAR(At(go).x, 1, 1e-4);
    EXPECT_EQ(Physics().OverlapCircle({1, 0}, 0.1f).size(), 1u);

    Destroy(body);
    engine.Step(); // the body still moves in this frame's step and goes at its end
    // Read only after the step in which the body goes, because that step still moves the object.
    // From here on the position must stay exactly the same.
    Vec2 left = At(go);
    engine.Step(10);
    EXPECT_EQ(shape->AttachedRigidbody(), nullptr);
    EXPECT_EQ(Physics().BodyCount(), 1);
    EXPECT_EQ(At(go), left) << "a static collider does not move";
    EXPECT_EQ(Physics().OverlapCircle(left, 0.1f).size(), 1u);
}

TEST_F(Rigidbody2DTest, MovePositionArrivesInOneStepAndKeepsTheVelocity) {
    auto* mover = Circle("mover", {0, 0}, 0.5f, RigidbodyType2D::Kinematic);
    auto* ball = Circle("ball", {1.2f, 0});
    Body(mover).SetVelocity({0, 0.5f});
    Body(mover).MovePosition({1, 0});
    engine.Step();

    EXPECT_NEAR(At(mover).x, 1, 1e-4);
    // The body's own velocity is left out of the step that carries out the move; with it, y would
    // be 0.01 here.
    EXPECT_NEAR(At(mover).y, 0, 1e-4);
    EXPECT_EQ(Body(mover).Velocity(), Vec2(0, 0.5f));
    engine.Step(5);
    // The mover ends at x = 1, and touching circles of radius 0.5 are 1 apart, so the ball has to
    // be near 2 or beyond.
    EXPECT_GT(At(ball).x, 1.9f) << "what was in the way is pushed aside";
}

TEST_F(Rigidbody2DTest, InvalidSizesAreRefusedAndReported) {
    auto* go = Circle("ball", {0, 0});
    go->GetComponent<CircleCollider2D>()->SetRadius(-1);
    Body(go).SetMass(0);
    auto* box = Box("box", {5, 0});
    box->GetComponent<BoxCollider2D>()->SetSize({0, 1});

    // A refused value leaves the earlier one in place: the radius from Circle, the default mass
    // and the size from Box. Each refusal also leaves its own message in the log.
    EXPECT_EQ(go->GetComponent<CircleCollider2D>()->Radius(), 0.5f);
    EXPECT_EQ(Body(go).Mass(), 1);
    EXPECT_EQ(box->GetComponent<BoxCollider2D>()->Size(), Vec2(1, 1));
    EXPECT_TRUE(Log::WasLogged("radius must be positive"));
    EXPECT_TRUE(Log::WasLogged("mass must be positive"));
    EXPECT_TRUE(Log::WasLogged("size must be positive"));
}

} // namespace
