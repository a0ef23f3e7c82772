/*
 * Checks how the row of three holders is filled and moved during a match: the slide in and out,
 * the fresh offer after a combat, the refill of a bought gear and the guaranteed multiplier. Match
 * events are triggered by hand through Match() and the offer is then read from the holders, while
 * the draw functions are also called directly on a known sheet of five gears. Draws are random, so
 * those tests repeat them and compare counts or sets rather than single results.
 */
#include "InputTestScene.h"

#include "game/arena/ArenaController.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace tf::testing {
namespace {

class GearChoiceControllerTest : public InputTestScene {
protected:
    // Lists the ids in holder order, so index i belongs to holder i; an emptied holder gives an
    // empty string.
    std::vector<std::string> Offer() const {
        std::vector<std::string> ids;
        for (auto& holder : choice->Holders)
            ids.push_back(holder->Id());
        return ids;
    }
    float ContainerY() const { return choice->Container->GetTransform().LocalPosition().y; }
    // Overwrites the dealt offer with known gears. There is no bounds check, so ids must not be
    // longer than the three holders.
    void SetOffer(const std::vector<std::string>& ids) {
        for (size_t i = 0; i < ids.size(); ++i)
            choice->Holders[i]->SetGear(ids[i]);
    }
};

TEST_F(GearChoiceControllerTest, TheHoldersStartHiddenAndSlideInForThePlayersTurnsOnly) {
    EXPECT_FLOAT_EQ(ContainerY(), GearChoiceController::HiddenOffset);
    Match().StartMatch(true, ArenaController::Instance().TurnsPerRound());
    engine.Step(10); // 0.625 s: the slide takes 0.5 s
    EXPECT_FLOAT_EQ(ContainerY(), 0);
    Match().EndTurn(User::Player);
    engine.Step(10);
    EXPECT_FLOAT_EQ(ContainerY(), GearChoiceController::HiddenOffset);
    Match().EndTurn(User::Opponent);
    engine.Step(10);
    EXPECT_FLOAT_EQ(ContainerY(), 0);
    // With the two turns above, this makes two turns for each side; the test relies on the arena's
    // round being that long.
    Match().EndTurn(User::Player);
    Match().EndTurn(User::Opponent); // the last turn of the round: combat
    engine.Step(10);
    EXPECT_FLOAT_EQ(ContainerY(), GearChoiceController::HiddenOffset);
}

TEST_F(GearChoiceControllerTest, EveryRoundStartsWithAWholeFreshOfferOfDifferentGears) {
    Match().StartMatch(true, ArenaController::Instance().TurnsPerRound());
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // Refs are kept instead of raw pointers because a Ref to a destroyed gear tests false,
        // which is how the check below sees that the old gear is gone.
        std::vector<engine::Ref<GearController>> before;
        for (auto& holder : choice->Holders)
            before.emplace_back(holder->Gear());
        // The winner alternates Player, Opponent, Player, so the fresh offer is checked whichever
        // side opens the next round.
        Match().EndCombat(round % 2 ? User::Opponent : User::Player);
        engine.Step();
        std::vector<std::string> offer = Offer();
        EXPECT_EQ(std::set<std::string>(offer.begin(), offer.end()).size(), offer.size());
        for (size_t i = 0; i < offer.size(); ++i) {
            EXPECT_FALSE(offer[i].empty());
            EXPECT_FALSE(before[i]) << "holder " << i << " kept its old gear";
            EXPECT_EQ(choice->Holders[i]->Gear()->GetGameObject().Name(), offer[i]);
        }
    }
}

TEST_F(GearChoiceControllerTest, AtThePlayersNextTurnOnlyEmptiedHoldersGetNewGears) {
    Match().StartMatch(true, ArenaController::Instance().TurnsPerRound());
    SetOffer({"spawner_gear_soldier", "spawner_gear_archer", "multiplier_gear_1"});
    // The pointers are compared later to prove that the very same gears stayed, not new ones with
    // equal ids.
    GearController* kept1 = choice->Holders[1]->Gear();
    GearController* kept2 = choice->Holders[2]->Gear();
    choice->Holders[0]->UnattachGear(); // bought
    Match().EndTurn(User::Player);
    EXPECT_TRUE(choice->Holders[0]->Id().empty()) << "nothing is refilled for the opponent's turn";
    Match().EndTurn(User::Opponent);
    std::vector<std::string> offer = Offer();
    EXPECT_FALSE(offer[0].empty());
    EXPECT_NE(offer[0], "spawner_gear_archer");
    EXPECT_NE(offer[0], "multiplier_gear_1");
    EXPECT_EQ(choice->Holders[1]->Gear(), kept1);
    EXPECT_EQ(choice->Holders[2]->Gear(), kept2);
}

TEST_F(GearChoiceControllerTest, AnOfferWithoutAMultiplierGetsOneInARandomHolder) {
    Match().StartMatch(true, ArenaController::Instance().TurnsPerRound());
    std::map<int, int> replacedHolder;
    // If the holders are equally likely, the chance that one of the three is missed in 24 tries is
    // about 3 * (2/3)^24, or 0.0002.
    for (int turn = 0; turn < 24; ++turn) {
        SetOffer({"spawner_gear_soldier", "spawner_gear_archer", "multiplier_gear_4"});
        choice->GuaranteeMultiplier();
        std::vector<std::string> offer = Offer();
        int multipliers = 0, replaced = -1;
        for (int i = 0; i < 3; ++i) {
            multipliers += offer[i] == "multiplier_gear_1" || offer[i] == "multiplier_gear_2";
            if (offer[i] != std::vector<std::string>{"spawner_gear_soldier", "spawner_gear_archer",
                                                     "multiplier_gear_4"}[i])
                replaced = i;
        }
        EXPECT_EQ(multipliers, 1) << "the fourfold multiplier does not count";
        // A try that changed no holder would be booked under -1 and not under a holder.
        replacedHolder[replaced]++;
    }
    EXPECT_EQ(replacedHolder.size(), 3u) << "any holder may be the one";

    SetOffer({"spawner_gear_soldier", "multiplier_gear_2", "spawner_gear_archer"});
    choice->GuaranteeMultiplier();
    EXPECT_EQ(Offer(),
              (std::vector<std::string>{"spawner_gear_soldier", "multiplier_gear_2", "spawner_gear_archer"}));
}

TEST_F(GearChoiceControllerTest, TheDrawTakesOnlyUnlockedNotExcludedGearsWeightedByDropRate) {
    // The lock sits on the linked unit, so locking the archer takes its gear out of the draw.
    GameData::Get().UnitData.Find("archer")->UnlockArenaIndex = 1; // locked in the first arena
    // The pointers are collected once and used again after AddGear changes the soldier's rate, so
    // the test counts on that row being overwritten in place.
    std::vector<const GearData*> options;
    for (const auto& [id, gear] : GameData::Get().GearData)
        options.push_back(&gear);

    std::map<std::string, int> drawn;
    // The soldier and the fourfold multiplier remain, both at rate 1, so each should come up about
    // 2000 * 1/2 = 1000 times. The standard deviation is about 22, well inside the tolerance of
    // 100.
    for (int i = 0; i < 2000; ++i)
        drawn[GearChoiceController::GenerateChoice(options, {"multiplier_gear_1", "multiplier_gear_2"})]++;
    EXPECT_EQ(drawn.count("spawner_gear_archer"), 0u) << "locked";
    EXPECT_EQ(drawn.count("multiplier_gear_1") + drawn.count("multiplier_gear_2"), 0u) << "excluded";
    EXPECT_EQ(drawn.size(), 2u);
    EXPECT_NEAR(drawn["spawner_gear_soldier"], 1000, 100);

    // Rate 3 against rate 1 gives the soldier 3/4 of the draws, 1500 of 2000.
    AddGear("spawner_gear_soldier", 30, 3, "soldier");
    drawn.clear();
    for (int i = 0; i < 2000; ++i)
        drawn[GearChoiceController::GenerateChoice(options, {"multiplier_gear_1", "multiplier_gear_2"})]++;
    EXPECT_NEAR(drawn["spawner_gear_soldier"], 1500, 100) << "three times the weight";

    // The four unlocked gears are excluded and the archer is still locked, so nothing can be drawn
    // and the id is empty.
    EXPECT_EQ(GearChoiceController::GenerateChoice(options, {"spawner_gear_soldier", "multiplier_gear_1",
                                                             "multiplier_gear_2", "multiplier_gear_4"}),
              "");
}

TEST_F(GearChoiceControllerTest, UniqueChoicesNeverRepeatAndRunOutAsEmptyIds) {
    for (int i = 0; i < 50; ++i) {
        std::vector<std::string> ids = GearChoiceController::GenerateUniqueChoices(3, {"multiplier_gear_4"});
        ASSERT_EQ(ids.size(), 3u);
        EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 3u);
        EXPECT_EQ(std::count(ids.begin(), ids.end(), "multiplier_gear_4"), 0);
    }
    // Two gears are left for three places, so one place stays empty. The draw order is random,
    // hence the sort, which puts the empty id first.
    std::vector<std::string> ids = GearChoiceController::GenerateUniqueChoices(
        3, {"spawner_gear_soldier", "spawner_gear_archer", "multiplier_gear_1"});
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"", "multiplier_gear_2", "multiplier_gear_4"}));
}

} // namespace
} // namespace tf::testing
