/*
 * Plays finger gestures on the player's board and on the gear offer, and checks what ends up on
 * the board, in the purse and on the panels. A gesture runs from a screen point through the
 * engine's input to the input controller, and the result is read back with Board, At and GetCogs.
 * Gears can be lifted only on the player's turn, so the gesture tests begin with StartMatch. The
 * last two tests leave gestures aside and follow the purse through turns, combats and the end of a
 * match.
 */
#include "engine/render/Renderer.h"

#include "InputTestScene.h"
#include <algorithm>

#include "framework/contextui/FloatingText.h"
#include "game/arena/ArenaController.h"
#include "game/gears/MultiplierGearController.h"
#include "game/input/ReadyButtonController.h"

#include <climits>
#include <map>
#include <string>

namespace tf::testing {
namespace {

using engine::Vec2;

class PlayerBoardInputTest : public InputTestScene {
protected:
    // What stands where: "id:level" by cell.
    std::map<std::pair<int, int>, std::string> Board() const {
        // Empty cells get no entry, so comparing whole maps also catches a gear that was lost,
        // doubled or left behind.
        std::map<std::pair<int, int>, std::string> cells;
        for (int x = 0; x < BoardData::Width; ++x)
            for (int y = 0; y < BoardData::Height; ++y)
                if (GearController* gear = board->Data.Get(x, y)) {
                    GearInfo info = GearInfo::Of(*gear);
                    cells[{x, y}] = info.id + ":" + std::to_string(info.level);
                }
        return cells;
    }

    // Settle waits 12 frames, 0.75 s at 1/16 s each, which outlasts the 0.5 s slide. Without it
    // ScreenOf(holder) would give a point that the holder is still moving away from.
    void StartMatch() {
        Match().StartMatch(true, ArenaController::Instance().TurnsPerRound());
        Settle();
    }

    // Puts a gear from the sheet into the first holder.
    GearHolder& Offer(const std::string& id, int holderIndex = 0) {
        // Replaces whatever the start of the match dealt to this holder, so the id and the cost
        // are known.
        GearHolder& holder = *choice->Holders[static_cast<size_t>(holderIndex)];
        holder.SetGear(id);
        return holder;
    }
};

TEST_F(PlayerBoardInputTest, ABoardGearLandsByWhatStandsOnTheCellItIsDroppedOn) {
    // The expected board is complete, ticker included, so a case also fails if a gear that should
    // stay put has moved.
    struct Case {
        const char* name;
        Cell to;
        std::map<std::pair<int, int>, std::string> after;
    };
    // The soldier at (4, 2) is dragged; an archer stands at (0, 3), a soldier of the same level at (5, 0).
    const Case cases[] = {
        {"its own cell: back unchanged",
         {4, 2},
         {{{2, 1}, "ticker_gear:0"},
          {{4, 2}, "spawner_gear_soldier:0"},
          {{0, 3}, "spawner_gear_archer:0"},
          {{5, 0}, "spawner_gear_soldier:0"}}},
        {"the ticking gear: back where it came from",
         {2, 1},
         {{{2, 1}, "ticker_gear:0"},
          {{4, 2}, "spawner_gear_soldier:0"},
          {{0, 3}, "spawner_gear_archer:0"},
          {{5, 0}, "spawner_gear_soldier:0"}}},
        {"a gear it cannot merge with: the two swap",
         {0, 3},
         {{{2, 1}, "ticker_gear:0"},
          {{0, 3}, "spawner_gear_soldier:0"},
          {{4, 2}, "spawner_gear_archer:0"},
          {{5, 0}, "spawner_gear_soldier:0"}}},
        {"an equal soldier: the target levels up and the dropped one goes",
         {5, 0},
         {{{2, 1}, "ticker_gear:0"}, {{0, 3}, "spawner_gear_archer:0"}, {{5, 0}, "spawner_gear_soldier:1"}}},
        {"an empty cell: it moves there",
         {1, 0},
         {{{2, 1}, "ticker_gear:0"},
          {{1, 0}, "spawner_gear_soldier:0"},
          {{0, 3}, "spawner_gear_archer:0"},
          {{5, 0}, "spawner_gear_soldier:0"}}},
    };
    StartMatch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the board between cases but leaves the ticker, which is not movable.
        for (GearController* gear : board->GetAllGears())
            if (gear->IsMovable()) {
                // Taking the gear off the grid frees its cell at once; the same cells are filled
                // again below, before the next frame runs.
                board->RemoveFromGrid(*gear);
                engine::Destroy(&gear->GetGameObject());
            }
        Put<SpawnerGearController>(*board, "spawner_gear_soldier", 4, 2);
        Put<SpawnerGearController>(*board, "spawner_gear_archer", 0, 3);
        Put<SpawnerGearController>(*board, "spawner_gear_soldier", 5, 0);
        engine.Step();
        // A Ref, because the merge case destroys the dragged gear. The check below then skips a
        // gear that is gone and asks the others whether they turn again.
        engine::Ref<GearController> dragged = At({4, 2});

        Drag(ScreenOf(Cell{4, 2}), ScreenOf(c.to));
        EXPECT_EQ(Board(), c.after);
        EXPECT_TRUE(input->IsInputAvailable());
        EXPECT_FALSE(dragged && dragged->IsRotationStopped());
        EXPECT_EQ(input->GetArrow(), nullptr);
    }
}

TEST_F(PlayerBoardInputTest, AGearDraggedBesideTheBoardLandsOnTheNearestBorderCell) {
    StartMatch();
    Put<SpawnerGearController>(*board, "spawner_gear_soldier", 3, 2);
    // The finger lifts 1.5 to the right of the centre of (5, 2) and 0.3 above it, and the gear is
    // still expected on that cell rather than back at (3, 2).
    Drag(ScreenOf(Cell{3, 2}), ScreenOf(board->GetWorldPosition(5, 2) + engine::Vec3{1.5f, 0.3f, 0}));
    EXPECT_NE(At<SpawnerGearController>({5, 2}), nullptr);
    EXPECT_EQ(At({3, 2}), nullptr);
}

TEST_F(PlayerBoardInputTest, AGearIsLiftedOnlyOnTheTurnAndNeverLostWhenTheTurnPassesMidDrag) {
    StartMatch();
    auto& soldier = Put<SpawnerGearController>(*board, "spawner_gear_soldier", 4, 2);
    engine.input.QueuePress(ScreenOf(Cell{4, 2}));
    engine.Step();
    // The press alone lifts the gear; no move is needed first.
    ASSERT_EQ(input->GetLiftedGear(), &soldier);
    EXPECT_TRUE(soldier.IsRotationStopped());
    EXPECT_EQ(At({4, 2}), nullptr) << "lifting empties the cell";
    // Cell (0, 0) is empty and would accept the gear, so finding it at (4, 2) afterwards proves
    // that it went back to its origin and was not dropped under the finger.
    engine.input.QueueMove(ScreenOf(Cell{0, 0}));
    engine.Step();

    // A second finger on the ready button: the turn passes while the first still drags.
    Match().EndTurn(User::Player);
    engine.Step(2);
    EXPECT_EQ(At({4, 2}), &soldier);
    EXPECT_FALSE(soldier.IsRotationStopped());
    EXPECT_FALSE(soldier.GetGameObject().IsDestroying());
    EXPECT_TRUE(input->IsInputAvailable());

    // The first finger lifts only now. Its late release has to be played out before the next Drag,
    // which needs a fresh press, and must not move the gear either.
    engine.input.QueueRelease(ScreenOf(Cell{0, 0}));
    engine.Step();
    Drag(ScreenOf(Cell{4, 2}), ScreenOf(Cell{0, 0}));
    EXPECT_EQ(At({4, 2}), &soldier) << "the opponent's turn takes no input";
}

TEST_F(PlayerBoardInputTest, AGearInTheHandIsDrawnOverTheInterface) {
    StartMatch();
    auto& soldier = Put<SpawnerGearController>(*board, "spawner_gear_soldier", 4, 2);
    auto overScreen = [&] {
        auto renderers = soldier.GetGameObject().GetComponentsInChildren<engine::Renderer>(true);
        // all_of is true for an empty range, so without this check a gear with no renderers would
        // pass as drawn over the screen.
        EXPECT_FALSE(renderers.empty());
        return std::all_of(renderers.begin(), renderers.end(), [](auto* r) { return r->overScreen; });
    };
    EXPECT_FALSE(overScreen());
    engine.input.QueuePress(ScreenOf(Cell{4, 2}));
    engine.Step();
    engine.input.QueueMove(ScreenOf(Cell{0, 0}));
    engine.Step();
    EXPECT_TRUE(overScreen()) << "over the turn banner while dragged";
    engine.input.QueueRelease(ScreenOf(Cell{0, 0}));
    engine.Step();
    EXPECT_EQ(At({0, 0}), &soldier);
    // Asks for none_of because a plain !overScreen() would already hold with a single renderer
    // back under the interface.
    auto renderers = soldier.GetGameObject().GetComponentsInChildren<engine::Renderer>(true);
    EXPECT_TRUE(std::none_of(renderers.begin(), renderers.end(), [](auto* r) { return r->overScreen; }))
        << "back under the interface once put down";
}

TEST_F(PlayerBoardInputTest, AnOpenPanelPutsALiftedGearBack) {
    StartMatch();
    auto& soldier = Put<SpawnerGearController>(*board, "spawner_gear_soldier", 1, 3);
    engine.input.QueuePress(ScreenOf(Cell{1, 3}));
    engine.Step();
    engine.input.QueueMove(ScreenOf(Cell{5, 0}));
    engine.Step();
    // The panel opens while the finger is still down over the empty cell (5, 0). The gear must
    // return to (1, 3) without a release or a change of turn.
    scene.panel = true;
    engine.Step();
    EXPECT_EQ(At({1, 3}), &soldier);
    EXPECT_EQ(input->GetLiftedGear(), nullptr);
}

TEST_F(PlayerBoardInputTest, WhileDraggingAnArrowPointsAtAMergePartner) {
    StartMatch();
    Put<SpawnerGearController>(*board, "spawner_gear_soldier", 0, 0);
    // The one other soldier, at the same level, so the arrow has a single possible target.
    auto& partner = Put<SpawnerGearController>(*board, "spawner_gear_soldier", 5, 3);
    engine.input.QueuePress(ScreenOf(Cell{0, 0}));
    engine.Step();
    engine.input.QueueMove(ScreenOf(Cell{1, 1}));
    engine.Step();
    engine::GameObject* arrow = input->GetArrow();
    ASSERT_NE(arrow, nullptr);
    engine::Vec3 from = input->GetLiftedGear()->GetTransform().Position();
    // The arrow belongs halfway between the lifted gear's present position and the partner, not
    // halfway from the cell the gear was taken from.
    engine::Vec3 mid = engine::Vec3::Lerp(from, partner.GetTransform().Position(), 0.5f);
    EXPECT_NEAR(engine::Vec3::Distance(arrow->GetTransform().Position(), mid), 0, 1e-4f);
    engine::Vec3 up = arrow->GetTransform().Up();
    engine::Vec3 way = (partner.GetTransform().Position() - from).Normalized();
    // Both vectors have length 1, so their dot product is 1 when they point the same way and would
    // be -1 for an arrow turned backwards.
    EXPECT_NEAR(engine::Vec3::Dot(up, way), 1, 1e-4f) << "the arrow's tip faces the partner";
    engine.input.QueueRelease(ScreenOf(Cell{1, 1}));
    engine.Step(2);
    EXPECT_EQ(input->GetArrow(), nullptr);
}

TEST_F(PlayerBoardInputTest, BuyingFromAHolderPaysAndPutsTheGearDownWhereTheFingerLifts) {
    // In the two cases that look for the nearest empty cell, all four neighbours are free and one
    // step away. The expected boards settle that tie for x + 1: (3, 1) beside the ticker at (2,
    // 1), and (5, 2) beside the archer at (4, 2).
    struct Case {
        const char* name;
        Cell to;
        std::map<std::pair<int, int>, std::string> after;
    };
    // An archer stands at (4, 2) and a level-0 soldier at (0, 3); the holder offers a soldier (cost 30).
    const Case cases[] = {
        {"an empty cell",
         {1, 0},
         {{{2, 1}, "ticker_gear:0"},
          {{4, 2}, "spawner_gear_archer:0"},
          {{0, 3}, "spawner_gear_soldier:0"},
          {{1, 0}, "spawner_gear_soldier:0"}}},
        {"the ticking gear: the empty cell nearest it",
         {2, 1},
         {{{2, 1}, "ticker_gear:0"},
          {{3, 1}, "spawner_gear_soldier:0"},
          {{4, 2}, "spawner_gear_archer:0"},
          {{0, 3}, "spawner_gear_soldier:0"}}},
        {"a gear it cannot merge with: that one makes way to the empty cell nearest",
         {4, 2},
         {{{2, 1}, "ticker_gear:0"},
          {{4, 2}, "spawner_gear_soldier:0"},
          {{5, 2}, "spawner_gear_archer:0"},
          {{0, 3}, "spawner_gear_soldier:0"}}},
        {"an equal soldier: merged",
         {0, 3},
         {{{2, 1}, "ticker_gear:0"}, {{4, 2}, "spawner_gear_archer:0"}, {{0, 3}, "spawner_gear_soldier:1"}}},
    };
    StartMatch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (GearController* gear : board->GetAllGears())
            if (gear->IsMovable()) {
                board->RemoveFromGrid(*gear);
                engine::Destroy(&gear->GetGameObject());
            }
        Put<SpawnerGearController>(*board, "spawner_gear_archer", 4, 2);
        Put<SpawnerGearController>(*board, "spawner_gear_soldier", 0, 3);
        // The purse is refilled for each case, so the soldier's cost of 30 leaves 70 whether the
        // gear is placed or merged.
        board->SetCogs(100);
        // The purchase in the case before emptied this holder, so it needs a new soldier each
        // time.
        GearHolder& holder = Offer("spawner_gear_soldier");
        engine.Step();

        Drag(ScreenOf(holder), ScreenOf(c.to));
        EXPECT_EQ(Board(), c.after);
        EXPECT_EQ(board->GetCogs(), 70);
        EXPECT_TRUE(holder.Id().empty());
        EXPECT_EQ(holder.Gear(), nullptr);
        EXPECT_TRUE(input->IsInputAvailable());
    }
}

TEST_F(PlayerBoardInputTest, AReleaseOffTheBoardBuysNothingAndTheGearSnapsBack) {
    StartMatch();
    board->SetCogs(100);
    GearHolder& holder = Offer("spawner_gear_soldier");
    GearController* offered = holder.Gear();
    // This point is 11 above the board's origin at y = -8. Unlike a board gear let go beside the
    // border, the offered gear is not moved to the nearest cell.
    Drag(ScreenOf(holder), ScreenOf(engine::Vec3{7.5f, 3, 0}));
    EXPECT_EQ(board->GetCogs(), 100);
    EXPECT_EQ(holder.Gear(), offered);
    // Zero is the gear's resting place relative to its parent, so it did not stay where the finger
    // let go.
    EXPECT_EQ(offered->GetTransform().LocalPosition(), engine::Vec3{});
    // The one gear on the board is the ticker.
    EXPECT_EQ(board->GetAllGears().size(), 1u);
}

TEST_F(PlayerBoardInputTest, AFullBoardTakesABoughtGearOnlyAsAMerge) {
    StartMatch();
    // Fills column 0 with soldiers and the other free cells with archers. The offered soldier can
    // therefore merge in column 0 and nowhere else.
    for (int x = 0; x < BoardData::Width; ++x)
        for (int y = 0; y < BoardData::Height; ++y)
            if (board->Data.IsEmpty(x, y))
                Put<SpawnerGearController>(*board, x == 0 ? "spawner_gear_soldier" : "spawner_gear_archer", x,
                                           y);
    board->SetCogs(100);
    GearHolder& holder = Offer("spawner_gear_soldier");
    GearController* offered = holder.Gear();
    auto before = Board();

    // The archer at (3, 3) would have to make way for the soldier, but no cell is empty, so the
    // purchase must leave board, purse and holder as they were.
    Drag(ScreenOf(holder), ScreenOf(Cell{3, 3}));
    EXPECT_EQ(Board(), before) << "no cell for either gear: refused";
    EXPECT_EQ(board->GetCogs(), 100);
    EXPECT_EQ(holder.Gear(), offered);

    // A merge needs no free cell, so the same soldier is accepted here and paid for: 100 - 30 =
    // 70.
    Drag(ScreenOf(holder), ScreenOf(Cell{0, 3}));
    EXPECT_EQ(Board().at({0, 3}), "spawner_gear_soldier:1");
    EXPECT_EQ(board->GetCogs(), 70);
    EXPECT_EQ(holder.Gear(), nullptr);
}

TEST_F(PlayerBoardInputTest, WithoutEnoughCogsTheCostShowsRedAndTouchingSaysNotEnough) {
    StartMatch();
    // Raises the cost from 40 to 50 before the gear is offered, so a purse of 40 is 10 short.
    AddGear("multiplier_gear_2", 50, 1, "");
    board->SetCogs(40);
    GearHolder& holder = Offer("multiplier_gear_2");
    GearHolderContextUI& panel = Panel(holder);
    EXPECT_EQ(panel.CostText->text, "50");
    EXPECT_EQ(panel.CostText->color, (engine::Color{1, 0, 0, 1}));

    // The list of requests is not tied to this scene, so earlier entries are dropped first. The
    // drag lasts five frames and must still ask for one text.
    Utils::ClearFloatingTextRequests();
    Drag(ScreenOf(holder), ScreenOf(Cell{0, 0}));
    ASSERT_EQ(Utils::FloatingTextRequests().size(), 1u);
    EXPECT_EQ(Utils::FloatingTextRequests()[0].text, "Not enough!");
    EXPECT_EQ(Utils::FloatingTextRequests()[0].contextId, "floating_text");
    EXPECT_EQ(board->GetCogs(), 40);
    EXPECT_EQ(At({0, 0}), nullptr) << "no drag started";

    // Brings the purse to exactly 50, which already counts as enough. No frame is stepped before
    // the check, so the label has to react to the change itself and not to a later update.
    board->GiveCogs(10);
    EXPECT_EQ(panel.CostText->color, engine::Color::White()) << "the purse change refreshes the label";
}

TEST_F(PlayerBoardInputTest, TheHoldersPanelHidesUnderAnOverlayButNotUnderTheHeldTurnBanner) {
    StartMatch();
    GearHolder& holder = Offer("spawner_gear_soldier");
    GearHolderContextUI& panel = Panel(holder);
    scene.heldOverlay = true;
    engine.Step();
    EXPECT_TRUE(panel.IsShown());
    scene.overlay = true;
    engine.Step();
    EXPECT_FALSE(panel.IsShown());
    EXPECT_FALSE(panel.TouchArea->IsEnabled());
    // The overlay goes away first, so that the empty holder is the one reason left for hiding the
    // panel. The held overlay is still on, but it does not hide panels.
    scene.overlay = false;
    holder.SetGear("");
    engine.Step();
    EXPECT_FALSE(panel.IsShown()) << "an empty holder shows no panel";
}

TEST_F(PlayerBoardInputTest, CogsComeAtMatchStartAfterTheReadyButtonAndAsCatchUpForTheRoundsOpener) {
    auto* ready = engine::GameObject::Create("Ready")->AddComponent<ReadyButtonController>();
    const auto& config = GameConfig::Get();
    Match().StartMatch(true, ArenaController::Instance().TurnsPerRound());
    EXPECT_EQ(board->GetCogs(), config.CogsStartMatch);

    Match().EndTurn(User::Opponent); // an opponent's turn passing gives the player nothing
    EXPECT_EQ(board->GetCogs(), config.CogsStartMatch);
    // The opponent's turn was ended above without being played, so the active user is set by hand
    // to make sure that the click below falls on the player's turn.
    Match().TurnActiveUser = User::Player;
    ready->OnClick();
    EXPECT_EQ(board->GetCogs(), config.CogsStartMatch + config.CogsPerTurn);
    EXPECT_EQ(Match().TurnActiveUser, User::Opponent);
    ready->OnClick();
    EXPECT_EQ(board->GetCogs(), config.CogsStartMatch + config.CogsPerTurn)
        << "ignored on the opponent's turn";

    // Catch-up goes to the side that lost the combat and opens the next round, so the purse is
    // compared around a win and then around a loss.
    int before = board->GetCogs();
    Match().EndCombat(User::Player); // the opponent opens the next round
    EXPECT_EQ(board->GetCogs(), before);
    Match().EndCombat(User::Opponent); // the player opens it after losing
    EXPECT_EQ(board->GetCogs(), before + config.CogsCatchup);

    // The match is decided before the combat ends, so EndCombat closes the match and empties the
    // purse instead of leading to another round.
    Match().ForceWin(User::Player);
    Match().EndCombat(User::Player);
    EXPECT_EQ(board->GetCogs(), 0);
}

TEST_F(PlayerBoardInputTest, EveryPurseChangeIsReportedWithItsReasonAndTheDeltaApplied) {
    std::vector<std::tuple<int, int, CogsReason>> reported;
    // Subscribes before StartMatch, because the starting cogs are the first change to be reported.
    input->Activity.onCogsChanged.Add(
        [&](User, int delta, int total, CogsReason reason) { reported.emplace_back(delta, total, reason); });
    Match().StartMatch(true, ArenaController::Instance().TurnsPerRound());
    input->EndTurn();
    Match().ForceWin(User::Opponent);
    // The player lost this combat, which would bring catch-up cogs in a running match. As the
    // match is decided, the expected list has no such entry, just the emptying of the purse.
    Match().EndCombat(User::Opponent);
    const auto& config = GameConfig::Get();
    int total = config.CogsStartMatch + config.CogsPerTurn;
    // Each entry holds the delta, the total after it and the reason. With a start of 100 and 50
    // per turn, for example, the list would be (100, 100), (50, 150) and (-150, 0).
    std::vector<std::tuple<int, int, CogsReason>> expected = {
        {config.CogsStartMatch, config.CogsStartMatch, CogsReason::Start},
        {config.CogsPerTurn, total, CogsReason::Turn},
        {-total, 0, CogsReason::MatchEnd},
    };
    EXPECT_EQ(reported, expected);
}

} // namespace
} // namespace tf::testing
