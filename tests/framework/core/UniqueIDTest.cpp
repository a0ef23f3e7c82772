/*
 * Tests components that carry a numeric id which no two living objects may share. An id is either
 * given or drawn, and the tests check what happens on a clash, on a scene reload and when an id is
 * changed.
 */
#include "framework/core/UniqueID.h"
#include "engine/core/Log.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <unordered_set>

using namespace tf::engine;
using tf::UniqueID;

namespace {

class UniqueIDTest : public ::testing::Test {
protected:
    // An id of 0 asks for a drawn one, which is why 0 must never be handed out.
    static UniqueID* Add(uint32_t id = 0) { return GameObject::Create("tagged")->AddComponent<UniqueID>(id); }
    Engine engine{std::make_unique<HeadlessBackend>()};
};

TEST_F(UniqueIDTest, DrawnIdsAreNonZeroAndDistinct) {
    std::unordered_set<uint32_t> seen;
    for (int i = 0; i < 2000; ++i) {
        // The objects stay alive through the loop, so all 2000 ids are held at once.
        uint32_t id = Add()->ID();
        EXPECT_NE(id, 0u);
        EXPECT_TRUE(seen.insert(id).second) << id;
    }
}

TEST_F(UniqueIDTest, GivenIdIsKeptUnlessALivingObjectHoldsIt) {
    EXPECT_EQ(Add(1234)->ID(), 1234u);
    Log::ClearCaptured();
    UniqueID* copy = Add(1234);
    EXPECT_NE(copy->ID(), 1234u);
    EXPECT_NE(copy->ID(), 0u);
    EXPECT_TRUE(Log::WasLogged("1234", spdlog::level::warn));
}

TEST_F(UniqueIDTest, SceneReloadKeepsItsIds) {
    std::vector<Ref<UniqueID>> built;
    engine.scenes.Register("level", [&] {
        built.emplace_back(Add(77));
        built.emplace_back(Add(78));
    });
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        // The scene callback appends to this list, so it is emptied before each load. The second
        // pass gets 77 and 78 again only if the unloaded objects have released them.
        built.clear();
        engine.scenes.LoadScene("level");
        engine.Step();
        ASSERT_EQ(built.size(), 2u);
        EXPECT_EQ(built[0]->ID(), 77u);
        EXPECT_EQ(built[1]->ID(), 78u);
    }
}

TEST_F(UniqueIDTest, SetIdFreesTheOldOne) {
    UniqueID* first = Add(500);
    first->SetID(501);
    EXPECT_EQ(first->ID(), 501u);
    EXPECT_EQ(Add(500)->ID(), 500u);
    EXPECT_NE(Add(501)->ID(), 501u);
}

} // namespace
