/*
 * Checks that assertions stop the program with a telling message at the point of misuse, and that
 * a condition that holds lets it continue. Each misuse is a table entry run in a child process
 * against an engine of its own, so the death leaves the test process untouched. Without TF_ASSERTS
 * the death test is skipped, and the other one checks that conditions are not even evaluated.
 */
#include "engine/core/Assert.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

using namespace tf::engine;

namespace {

struct Loose : Component {};

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Creates its object in the current world, so an engine must be alive when it is called.
Rigidbody2D& Ball() {
    auto* go = GameObject::Create("ball");
    go->AddComponent<CircleCollider2D>();
    return *go->AddComponent<Rigidbody2D>();
}

// Each one stops the program with the message, in every build with assertions.
TEST(AssertDeathTest, ProgrammingErrorsStopTheProgramWhereTheyHappen) {
#ifndef TF_ASSERTS
    GTEST_SKIP() << "assertions are off in this build";
#endif
    // In this style the child process runs the test again from its start instead of continuing
    // from a bare fork, which matters once threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        const char* what;
        std::function<void(Engine&)> run;
        // Used as a regular expression, so ".*" spans the object or value named in the middle of a
        // message.
        const char* message;
    } cases[] = {
        {"a dead reference",
         [](Engine& e) {
             Ref<GameObject> gone = GameObject::Create("gone");
             // Destroyed at once, not queued, so the reference is already dead on the next line.
             e.world.DestroyImmediate(gone.Get());
             gone->SetName("again");
         },
         "reference to an object that is gone"},
        {"an empty reference", [](Engine&) { (*Ref<GameObject>()).SetName("nobody"); },
         "reference to an object"},
        {"a component on no object",
         [](Engine&) {
             Loose loose;
             loose.GetTransform();
         },
         "used before it is attached"},
        {"a NaN velocity",
         [](Engine&) {
             Ball().SetVelocity({kNaN, 0});
         },
         "velocity .* not a finite number"},
        {"a NaN spin", [](Engine&) { Ball().SetAngularVelocity(kNaN); }, "angular velocity .* not a finite"},
        {"a NaN move",
         [](Engine&) {
             Ball().MovePosition({0, kNaN});
         },
         "position .* not a finite number"},
        {"a NaN place",
         [](Engine& e) {
             Ball().GetTransform().SetPosition({kNaN, 0, 0});
             // The bad position goes in through the transform, so it is caught only when the
             // frames hand it to the physics.
             e.Step(2);
         },
         "place handed to physics is not finite"},
    };
    for (const auto& c : cases) {
        EXPECT_DEATH(
            {
                Engine engine(std::make_unique<HeadlessBackend>());
                c.run(engine);
            },
            c.message)
            << c.what;
    }
}

TEST(AssertTest, AHoldingConditionLetsTheProgramGoOn) {
    int checked = 0;
    // The increment shows whether the condition ran at all. Code must therefore not put needed
    // side effects inside TF_ASSERT.
    TF_ASSERT(++checked == 1, "counted once");
#ifdef TF_ASSERTS
    EXPECT_EQ(checked, 1);
#else
    EXPECT_EQ(checked, 0) << "Release builds do not evaluate the condition";
#endif
}

} // namespace
