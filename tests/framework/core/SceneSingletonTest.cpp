/*
 * Checks how a component type is looked up as the one instance of its kind in the loaded scenes. A
 * component can take the place by waking, or Instance can find it by searching, and the tests use
 * inactive boards to force the second path. They also follow the remembered instance through scene
 * changes, destruction and objects kept across loads.
 */
#include "framework/core/SceneSingleton.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <string>

using namespace tf::engine;
using tf::SceneSingleton;

namespace {

struct Board : SceneSingleton<Board> {
    explicit Board(std::string label = "") : label(std::move(label)) {}
    std::string label;
    // Counts AwakeSingleton calls, to show that waking and being found by a search do not both
    // initialise the board.
    int awakenings = 0;

protected:
    void AwakeSingleton() override { ++awakenings; }
};

class SceneSingletonTest : public ::testing::Test {
protected:
    Board* AddBoard(const std::string& label, bool active = true) {
        auto* go = GameObject::Create("board " + label);
        // Set before the component is added, so that an inactive board does not wake on being
        // added.
        go->SetActive(active);
        return go->AddComponent<Board>(label);
    }
    void Load(const std::string& scene) {
        engine.scenes.LoadScene(scene);
        // The load happens at the end of the frame, so the new scene's objects exist only after
        // this step.
        engine.Step();
    }

    Engine engine{std::make_unique<HeadlessBackend>()};
};

TEST_F(SceneSingletonTest, NoneLoadedReadsEmpty) {
    EXPECT_EQ(Board::Instance(), nullptr);
    EXPECT_FALSE(Board::HasInstance());
}

TEST_F(SceneSingletonTest, AMissedSearchRunsAgainOnceAComponentIsAdded) {
    EXPECT_EQ(Board::Instance(), nullptr);
    GameObject::Create("unrelated");
    EXPECT_EQ(Board::Instance(), nullptr);
    // Switched off, it never wakes, so only a new search can find it.
    Board* board = AddBoard("late", false);
    EXPECT_EQ(Board::Instance(), board);
}

TEST_F(SceneSingletonTest, InactiveComponentIsFoundAndInitialisedOnce) {
    Board* board = AddBoard("hidden", false);
    EXPECT_FALSE(Board::HasInstance()) << "HasInstance does not search";
    EXPECT_EQ(Board::Instance(), board);
    EXPECT_TRUE(Board::HasInstance());
    // The search itself initialised the sleeping board; activating it below must not do so a
    // second time.
    EXPECT_EQ(board->awakenings, 1);
    board->GetGameObject().SetActive(true);
    engine.Step();
    EXPECT_EQ(board->awakenings, 1);
}

TEST_F(SceneSingletonTest, SceneChangeFindsTheNewScenesComponent) {
    engine.scenes.Register("first", [this] { AddBoard("first"); });
    // Inactive, so it cannot take the place by waking. Reading "second" needs both the old
    // instance forgotten and a fresh search.
    engine.scenes.Register("second", [this] { AddBoard("second", false); });
    engine.scenes.Register("empty", [] {});
    Load("first");
    ASSERT_NE(Board::Instance(), nullptr);
    EXPECT_EQ(Board::Instance()->label, "first");
    Load("second");
    ASSERT_NE(Board::Instance(), nullptr);
    EXPECT_EQ(Board::Instance()->label, "second");
    Load("empty");
    EXPECT_FALSE(Board::HasInstance());
    EXPECT_EQ(Board::Instance(), nullptr);
}

TEST_F(SceneSingletonTest, ComponentKeptAcrossLoadsIsFoundAgain) {
    engine.scenes.Register("a", [] {});
    engine.scenes.Register("b", [] {});
    Load("a");
    Board* kept = AddBoard("kept");
    kept->GetGameObject().DontDestroyOnLoad();
    Load("b");
    EXPECT_FALSE(Board::HasInstance()) << "forgotten on unload";
    EXPECT_EQ(Board::Instance(), kept);
    EXPECT_EQ(kept->awakenings, 1);
}

TEST_F(SceneSingletonTest, DestroyedInstanceGivesWayToTheOneLeft) {
    Board* older = AddBoard("older");
    Board* newer = AddBoard("newer");
    EXPECT_EQ(Board::Instance(), newer) << "the last one to wake takes the place";
    Destroy(&newer->GetGameObject());
    // Lets the destruction finish before the lookup.
    engine.Step();
    // The older board woke earlier and will not wake again, so it has to be found by a search.
    EXPECT_EQ(Board::Instance(), older);
}

} // namespace
