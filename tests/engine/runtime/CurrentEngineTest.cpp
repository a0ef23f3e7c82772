#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

using namespace tf::engine;

namespace {

std::unique_ptr<Engine> MakeEngine() {
    return std::make_unique<Engine>(std::make_unique<HeadlessBackend>());
}

// Engines may end in any order; the one current afterwards is always one still alive, the one that
// was current most recently.
TEST(CurrentEngineTest, DestroyedInAnyOrderTheCurrentOneIsAlive) {
    struct Case {
        const char* name;
        std::array<int, 3> destroyOrder;
    };
    const Case cases[] = {
        {"newest first", {2, 1, 0}},
        {"oldest first", {0, 1, 2}},
        {"middle first", {1, 2, 0}},
        {"middle, then oldest", {1, 0, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(Engine::HasCurrent());
        std::array<std::unique_ptr<Engine>, 3> engines{MakeEngine(), MakeEngine(), MakeEngine()};
        for (int gone : c.destroyOrder) {
            engines[gone].reset();
            Engine* newest = nullptr;
            for (auto& e : engines)
                if (e) newest = e.get();
            if (newest) {
                ASSERT_TRUE(Engine::HasCurrent());
                EXPECT_EQ(&Engine::Current(), newest);
            } else {
                EXPECT_FALSE(Engine::HasCurrent());
            }
        }
    }
}

// Running a frame makes an engine current; when it ends, the one current before it takes over again.
TEST(CurrentEngineTest, AFrameMakesItsEngineCurrentAndItsEndHandsBack) {
    auto first = MakeEngine();
    auto second = MakeEngine();
    first->Step();
    EXPECT_EQ(&Engine::Current(), first.get());
    first.reset();
    EXPECT_EQ(&Engine::Current(), second.get());
    second->Step();
    second.reset();
    EXPECT_FALSE(Engine::HasCurrent());
}

} // namespace
