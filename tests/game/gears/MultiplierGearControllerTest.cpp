/*
 * Checks which gears may merge and what a merge of multiplier gears leaves behind. Gears are
 * spawned on a real UserBoardController, and the answer of CanMerge is compared with the board's
 * own search for a partner. Merging multipliers does not change the target: both gears go and a
 * new gear of the next stage takes the target's cell. The cell changes at once, while the old
 * objects and the growing scale need engine frames.
 */
#include "game/gears/MultiplierGearController.h"

#include "game/gears/SpawnerGearController.h"
#include "game/match/MatchSounds.h"
#include "tests/game/gears/BoardTestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tf::testing {
namespace {

class MultiplierGearControllerTest : public BoardTestScene {
protected:
    // Moves the ticking gear to a cell that no test here uses. The board member is already
    // initialised when this body runs.
    MultiplierGearControllerTest() { PlaceTicker(board, 4, 2); }

    GearController& Make(const std::string& id, int level, int x, int y) {
        auto& gear = Put<GearController>(board, id, x, y);
        // Only spawner gears have a level; for other kinds the argument is ignored.
        if (auto* spawner = dynamic_cast<SpawnerGearController*>(&gear)) spawner->Level = level;
        return gear;
    }

    UserBoardController& board = MakeBoard();
};

struct MergeCase {
    std::string target;
    int targetLevel;
    std::string dropped;
    int droppedLevel;
    bool merges;
};

TEST_F(MultiplierGearControllerTest, OnlyEqualGearsMerge) {
    // Spawner gears need the same unit and the same level, multiplier gears the same power and a
    // stage to follow. Mixed kinds and ticking gears are refused.
    const std::vector<MergeCase> cases = {
        {"spawner_gear_soldier", 2, "spawner_gear_soldier", 2, true},
        {"spawner_gear_soldier", 0, "spawner_gear_soldier", 0, true},
        {"spawner_gear_soldier", 2, "spawner_gear_soldier", 1, false},
        {"spawner_gear_soldier", 1, "spawner_gear_archer", 1, false},
        {"spawner_gear_soldier", 0, "multiplier_gear_1", 0, false},
        {"multiplier_gear_1", 0, "spawner_gear_soldier", 0, false},
        {"multiplier_gear_1", 0, "multiplier_gear_1", 0, true},
        {"multiplier_gear_2", 0, "multiplier_gear_2", 0, true},
        {"multiplier_gear_2", 0, "multiplier_gear_1", 0, false},
        {"multiplier_gear_4", 0, "multiplier_gear_4", 0, false}, // the last stage
        {"ticker_gear", 0, "ticker_gear", 0, false},
    };
    for (const auto& c : cases) {
        GearController& target = Make(c.target, c.targetLevel, 0, 0);
        GearController& dropped = Make(c.dropped, c.droppedLevel, 1, 3);
        std::string name = c.target + " " + std::to_string(c.targetLevel) + " <- " + c.dropped + " " +
                           std::to_string(c.droppedLevel);
        EXPECT_EQ(target.CanMerge(dropped), c.merges) << name;
        EXPECT_EQ(board.GetFirstMergeable(dropped) == &target, c.merges) << name;
        for (GearController* gear : {&target, &dropped}) {
            board.RemoveFromGrid(*gear);
            engine::Destroy(&gear->GetGameObject());
        }
        // The objects are destroyed at the end of the frame, so this clears them away before the
        // next case uses the same cells.
        engine.Step();
    }
}

TEST_F(MultiplierGearControllerTest, PowersWithinFloatToleranceCountAsEqual) {
    auto& target = dynamic_cast<MultiplierGearController&>(Make("multiplier_gear_2", 0, 0, 0));
    auto& dropped = dynamic_cast<MultiplierGearController&>(Make("multiplier_gear_2", 0, 1, 0));
    // Floats just above 2 lie about 0.00000024 apart. This value is four such steps off and still
    // counts as equal; 2.00001 is about 42 steps off and does not.
    dropped.TickPower = 2.0000010f;
    EXPECT_TRUE(target.CanMerge(dropped));
    dropped.TickPower = 2.00001f;
    EXPECT_FALSE(target.CanMerge(dropped));
}

TEST_F(MultiplierGearControllerTest, MergeReplacesBothWithTheNextStageInTheTargetsCell) {
    GearController& target = Make("multiplier_gear_2", 0, 1, 1);
    GearController& dropped = Make("multiplier_gear_2", 0, 5, 3);
    board.RemoveFromGrid(dropped); // lifted by the player
    // These turn false once their gears are destroyed, which the plain references cannot show.
    engine::Ref<GearController> targetRef(&target), droppedRef(&dropped);
    std::vector<std::string> events;
    // Added after the dropped gear was lifted, so the list holds only what Merge raises.
    board.Data.onRemove.Add(
        [&](GearController& g) { events.push_back("remove " + g.GetGameObject().Name()); });
    board.Data.onSet.Add([&](GearController& g) { events.push_back("set " + g.GetGameObject().Name()); });

    target.Merge(dropped);

    auto* next = dynamic_cast<MultiplierGearController*>(board.Data.Get(1, 1));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->TickPower, 4);
    EXPECT_TRUE(next->NextStage.empty());
    EXPECT_EQ(next->BoardController.Get(), &board);
    EXPECT_EQ(events, (std::vector<std::string>{"remove multiplier_gear_2", "set multiplier_gear_4"}));
    EXPECT_EQ(MatchSounds::PlayedCount("success"), 1);
    EXPECT_EQ(engine::Haptics::PulseCount(engine::HapticImpulse::Medium), 1);
    // The new gear is at half size right after the merge, so the full scale must be worked out
    // before any frame passes. Five frames are 0.3125 s, just past the growth.
    engine::Vec3 full = next->GetTransform().LocalScale() * 2.0f;
    engine.Step(5);
    EXPECT_FALSE(targetRef);
    EXPECT_FALSE(droppedRef);
    EXPECT_EQ(next->GetTransform().LocalScale(), full) << "grown back from half size in 0.3 s";
    EXPECT_EQ(board.GetAllGears().size(), 2u) << "the ticking gear and the new stage";
}

} // namespace
} // namespace tf::testing
