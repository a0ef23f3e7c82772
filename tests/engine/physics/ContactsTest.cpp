/*
 * Drives circles into each other and checks which contact callbacks arrive, in what order, and
 * what a callback may do to the world. Recorder components write each event as "self event other"
 * into the fixture's log and can then run an extra action, such as spawning or destroying objects.
 * Listen attaches a Recorder and hands it the log, which must happen before a step that can
 * deliver an event.
 */
#include "PhysicsTestSupport.h"

#include "engine/physics/ICollisionListener2D.h"

#include <functional>
#include <vector>

using namespace tf::engine;
using tf::engine::test::PhysicsTest;

namespace {

// Note writes through log without a check, so a Recorder has to get its log before its first
// event. One onEnter action serves both solid contacts and triggers.
struct Recorder : Component, ICollisionListener2D {
    std::vector<std::string>* log = nullptr;
    std::function<void(Collider2D&)> onEnter;

    void Note(const std::string& what, Collider2D& other) {
        log->push_back(GetGameObject().Name() + " " + what + " " + other.GetGameObject().Name());
    }
    void OnCollisionEnter2D(const Collision2D& c) override {
        // A collision is told from the listener's side: otherCollider is its own shape and
        // collider is the one it met.
        EXPECT_EQ(&c.otherCollider->GetGameObject(), &GetGameObject());
        EXPECT_EQ(c.rigidbody, c.collider->AttachedRigidbody());
        Note("enter", *c.collider);
        // Runs after Note, because the action may destroy the other object, whose name Note still
        // has to read.
        if (onEnter) onEnter(*c.collider);
    }
    void OnCollisionExit2D(const Collision2D& c) override { Note("exit", *c.collider); }
    void OnTriggerEnter2D(Collider2D& other) override {
        Note("trigger-enter", other);
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit2D(Collider2D& other) override { Note("trigger-exit", other); }
};

class ContactsTest : public PhysicsTest {
protected:
    std::vector<std::string> log;

    Recorder* Listen(GameObject* go) {
        auto* r = go->AddComponent<Recorder>();
        r->log = &log;
        return r;
    }
};

struct ContactCase {
    bool trigger;
    std::string enter, exit;
};

class ContactKindTest : public ContactsTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(ContactKindTest, EnterAndExitReachBothObjects) {
    auto* a = Circle("a", {-1, 0}, 0.4f);
    auto* b = Circle("b", {1, 0}, 0.4f, RigidbodyType2D::Kinematic);
    b->GetComponent<CircleCollider2D>()->SetTrigger(GetParam().trigger);
    Listen(a);
    Listen(b);
    Body(a).SetVelocity({2, 0});
    // The centres are 2 apart and the radii add up to 0.8, leaving a gap of 1.2. At 2 units per
    // second a frame covers 0.04, so they touch after about 30 frames; by frame 40 even a trigger
    // pair still overlaps, and no exit is logged yet.
    engine.Step(40);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "a " + GetParam().enter + " b");
    EXPECT_EQ(log[1], "b " + GetParam().enter + " a");

    log.clear();
    // Moving the circle by hand parts the pair, and the zero velocity keeps it there. One step is
    // enough for both exits to arrive.
    a->GetTransform().SetPosition({-5, 0});
    Body(a).SetVelocity({});
    engine.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a " + GetParam().exit + " b", "b " + GetParam().exit + " a"}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, ContactKindTest,
                         ::testing::Values(ContactCase{false, "enter", "exit"},
                                           ContactCase{true, "trigger-enter", "trigger-exit"}));

TEST_F(ContactsTest, HandlersRunAfterTheStepAndMayChangeTheWorld) {
    auto* a = Circle("a", {-1, 0}, 0.4f);
    auto* b = Circle("b", {1, 0}, 0.4f, RigidbodyType2D::Static);
    Listen(b)->onEnter = [&](Collider2D&) {
        // Box2D refuses new bodies mid-step; here they must work, and the transforms are already synced.
        EXPECT_EQ(a->GetTransform().Position().XY(), Body(a).Position());
        Circle("spawned", {0, 5});
    };
    Body(a).SetVelocity({2, 0});
    engine.Step(40);

    ASSERT_EQ(log.size(), 1u);
    // The two circles and the spawned one. The overlap query below shows that the new shape can be
    // found as well, not just counted.
    EXPECT_EQ(Physics().BodyCount(), 3);
    ASSERT_EQ(Physics().OverlapCircle({0, 5}, 0.1f).size(), 1u);
}

// A ball grows into three others in one step; every handler destroys what it touched, so later events
// refer to objects that are already marked or gone.
struct DestroyCase {
    bool immediate;
    bool ballListens; // else the three listen and all destroy the ball
    // Four bodies exist at the start. If the ball listens, it destroys the three others and 1 is
    // left; if the three listen, they destroy the ball and 3 are left.
    int bodiesLeft;
};

class DestroyInHandlerTest : public ContactsTest, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(DestroyInHandlerTest, DestroyingInsideAContactHandlerIsSafe) {
    auto* ball = Circle("ball", {0, 0}, 0.5f);
    // Each centre is 1.2 from the ball, beyond the joint radius of 1, so nothing touches yet.
    // Neighbours in the ring are about 1.7 apart and do not touch each other either, which leaves
    // only contacts with the ball.
    std::vector<GameObject*> ring = {Circle("n", {0, 1.2f}, 0.5f), Circle("e", {1.2f, 0}, 0.5f),
                                     Circle("s", {0, -1.2f}, 0.5f)};
    auto kill = [&](Collider2D& other) {
        if (GetParam().immediate)
            engine.world.DestroyImmediate(&other.GetGameObject());
        else
            Destroy(&other.GetGameObject());
    };
    if (GetParam().ballListens)
        Listen(ball)->onEnter = kill;
    else
        for (auto* r : ring)
            Listen(r)->onEnter = kill;
    // The joint radius becomes 0.8 + 0.5 = 1.3, more than 1.2, so all three contacts begin in the
    // same step.
    ball->GetComponent<CircleCollider2D>()->SetRadius(0.8f);
    engine.Step(3);

    EXPECT_EQ(Physics().BodyCount(), GetParam().bodiesLeft);
    EXPECT_FALSE(log.empty());
    engine.Step(20); // the survivors keep simulating
    for (auto& line : log)
        EXPECT_EQ(line.find("exit"), std::string::npos) << "leaving the simulation reports no exit: " << line;
}

INSTANTIATE_TEST_SUITE_P(Ways, DestroyInHandlerTest,
                         ::testing::Values(DestroyCase{false, true, 1}, DestroyCase{true, true, 1},
                                           DestroyCase{false, false, 3}, DestroyCase{true, false, 3}));

TEST_F(ContactsTest, DisabledListenerHearsNothing) {
    auto* a = Circle("a", {-1, 0}, 0.4f);
    auto* b = Circle("b", {1, 0}, 0.4f, RigidbodyType2D::Static);
    // Only the listener is off; the body of "a" still collides, so "b" gets its event.
    Listen(a)->SetEnabled(false);
    Listen(b);
    Body(a).SetVelocity({2, 0});
    engine.Step(40);
    EXPECT_EQ(log, (std::vector<std::string>{"b enter a"}));
}

} // namespace
