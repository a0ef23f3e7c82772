/*
 * Plays through combats in the headless scene and checks how the scene controller decides rounds,
 * handles sudden death, lands units and moves the camera. The fixture records the winners that the
 * match announces, so tests can check both who won and that a decision came once. A killing hit
 * takes effect inside the call: list changes, the decision and the start of the next round can be
 * checked without a further step. Anything that takes time, such as flights, timers and view
 * changes, needs engine steps of 0.02 s.
 */
#include "game/combat/CombatMatchSceneController.h"

#include "CombatTestScene.h"
#include "OpenPanel.h"
#include "framework/tutorial/CameraHighlightController.h"
#include "game/match/MatchPauseLink.h"
#include "game/match/MatchSounds.h"

#include <functional>

#include <limits>

namespace tf::testing {
namespace {

// The largest int, so a single hit is enough whatever health a unit or wall has.
constexpr int kKill = std::numeric_limits<int>::max();

// Builds the scene with the default records and then listens to the match. Tests that need other
// records add them later and register their templates themselves.
class CombatMatchSceneControllerTest : public CombatTestScene {
protected:
    CombatMatchSceneControllerTest() {
        BuildScene();
        auto& match = Match();
        match.onCombatEnd.Add([this](User winner) { decisions.push_back(winner); });
        match.onMatchEnd.Add([this](User winner) { matchWinners.push_back(winner); });
    }

    // Winners in the order they were announced; comparing the whole list also proves that no
    // second decision followed.
    std::vector<User> decisions;
    std::vector<User> matchWinners;
};

TEST_F(CombatMatchSceneControllerTest, FirstFrameStartsTheMatchWithThePlayerOnTurn) {
    // The first frame already ran inside BuildScene, so there is nothing to step here.
    EXPECT_EQ(Match().TurnActiveUser, User::Player);
    EXPECT_EQ(Match().GetTotalRoundCount(), 0);
    EXPECT_FALSE(scene->CombatActive);
    EXPECT_TRUE(scene->Units().GetUnits(User::Player).empty());
    EXPECT_TRUE(scene->Units().GetUnits(User::Opponent).empty());
}

TEST_F(CombatMatchSceneControllerTest, CombatStartSetsTheSuddenDeathTimer) {
    StartCombat();
    EXPECT_FLOAT_EQ(scene->SuddenDeathTimer, 60);
    EXPECT_FALSE(scene->IsSuddenDeathActive());
    // 50 steps of 0.02 s make one second, taking the timer from 60 to 59; the tolerance absorbs
    // the rounding of the many small subtractions.
    engine.Step(50);
    EXPECT_NEAR(scene->SuddenDeathTimer, 59, 1e-3);
}

TEST_F(CombatMatchSceneControllerTest, SuddenDeathIsRaisedOnceWhenTheTimerCrossesZero) {
    int raised = 0;
    scene->onSuddenDeath.Add([&] { raised++; });
    StartCombat();
    // A unit standing on the field keeps the combat open through sudden death; its landing took time.
    Place("soldier", User::Player, {-10, 0})->SetState(UnitBaseAI::State::Idle);
    // Half a second is 25 steps: after 24 the timer is still just above zero, and two more carry
    // it across.
    scene->SuddenDeathTimer = 0.5f;
    engine.Step(24);
    EXPECT_EQ(raised, 0);
    engine.Step(2);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(scene->IsSuddenDeathActive());
    // Four more seconds pass, in which the timer must run on below zero without raising the event
    // again.
    engine.Step(200);
    EXPECT_EQ(raised, 1);
    EXPECT_LT(scene->SuddenDeathTimer, -3);
}

TEST_F(CombatMatchSceneControllerTest, PanelsAndOverlaysHoldTheTimer) {
    OpenPanel panel;
    bool overlay = false, heldOverlay = false;
    // The held overlay counts when the caller does not ask to ignore holds. For it to stop the
    // timer, the controller has to ask with ignoreHold false.
    MatchPauseLink::SetOverlayQuery([&](bool ignoreHold) { return overlay || (!ignoreHold && heldOverlay); });
    StartCombat();
    const std::function<void(bool)> pauses[] = {
        [&](bool on) { panel.SetOpen(on); },
        [&](bool on) { overlay = on; },
        [&](bool on) { heldOverlay = on; },
    };
    // Each cause is switched off before the next is switched on, so each must stop the timer by
    // itself.
    for (const auto& pause : pauses) {
        pause(true);
        float before = scene->SuddenDeathTimer;
        engine.Step(30);
        EXPECT_FLOAT_EQ(scene->SuddenDeathTimer, before);
        pause(false);
    }
    // With all causes gone a single step must move the timer again, which shows that no pause
    // lingers.
    engine.Step(1);
    EXPECT_LT(scene->SuddenDeathTimer, 60);
}

TEST_F(CombatMatchSceneControllerTest, AUnitOnTheFieldKeepsSuddenDeathOpen) {
    StartCombat();
    Place("soldier", User::Opponent, {0, 10})->SetState(UnitBaseAI::State::Idle);
    // Runs out after about 5 of the 300 steps below, so the combat spends nearly 6 s in sudden
    // death with one unit standing.
    scene->SuddenDeathTimer = 0.1f;
    engine.Step(300);
    ASSERT_TRUE(scene->IsSuddenDeathActive());
    EXPECT_TRUE(decisions.empty());
    // The last unit on the field dies, which decides the round at once and without a wall falling.
    scene->Units().GetUnits(User::Opponent)[0]->HPController()->Hit(kKill, nullptr);
    EXPECT_EQ(decisions, (std::vector<User>{User::Player}));
}

TEST_F(CombatMatchSceneControllerTest, SuddenDeathWithNoUnitEverLandedEndsTheRoundAfterTheLastSpawns) {
    // Set before the combat starts, because the timer is taken from the configuration at that
    // moment.
    GameConfig::Get().SuddenDeathTime = 0.5f;
    StartCombat();
    // 60 steps are 1.2 s, well past the 0.5 s limit, yet the round must still be open.
    engine.Step(60);
    ASSERT_TRUE(scene->IsSuddenDeathActive());
    EXPECT_TRUE(decisions.empty()) << "the last step's spawns may still be coming";
    // By 3.6 s the round must be over. The player gets it, although neither side had a unit.
    engine.Step(120);
    EXPECT_EQ(decisions, (std::vector<User>{User::Player}));
}

TEST_F(CombatMatchSceneControllerTest, OpponentWallFallingGivesThePlayerTheRound) {
    StartCombat();
    // The hit ends the combat and opens the next round before it returns, hence the checks without
    // a step.
    WallHP(User::Opponent).Hit(kKill, nullptr);
    EXPECT_EQ(decisions, (std::vector<User>{User::Player}));
    EXPECT_FALSE(scene->CombatActive);
    EXPECT_EQ(Match().TurnActiveUser, User::Opponent) << "the loser opens the next round";
    EXPECT_FALSE(WallHP(User::Opponent).IsDead()) << "healed at the round start";
}

TEST_F(CombatMatchSceneControllerTest, TwoWallsFallingInTheSameFrameDecideOnce) {
    StartCombat();
    WallHP(User::Player).Hit(kKill, nullptr);
    // The first hit has already closed the combat, so this one must change neither the winner nor
    // the round count.
    WallHP(User::Opponent).Hit(kKill, nullptr);
    EXPECT_EQ(decisions, (std::vector<User>{User::Opponent}));
    EXPECT_EQ(Match().GetTotalRoundCount(), 1);
}

// No combat is started here: the wall dies during the turns, and its death must not count as a
// round.
TEST_F(CombatMatchSceneControllerTest, WallDeathOutsideCombatDecidesNothing) {
    WallHP(User::Opponent).Hit(kKill, nullptr);
    EXPECT_TRUE(decisions.empty());
}

TEST_F(CombatMatchSceneControllerTest, LastUnitsDyingOnBothSidesGiveThePlayerTheRound) {
    StartCombat();
    UnitBaseAI* mine = Place("soldier", User::Player, {-10, 0});
    UnitBaseAI* theirs = Place("soldier", User::Opponent, {10, 0});
    mine->HPController()->Hit(kKill, nullptr);
    // One empty side is not enough; the round stays open until the other side has lost its units
    // too.
    EXPECT_TRUE(decisions.empty()) << "the opponent still has a unit";
    EXPECT_TRUE(scene->Units().GetUnits(User::Player).empty());
    theirs->HPController()->Hit(kKill, nullptr);
    EXPECT_EQ(decisions, (std::vector<User>{User::Player}));
}

TEST_F(CombatMatchSceneControllerTest, UnitsDestroyedAliveOnlyLeaveTheirList) {
    StartCombat();
    UnitBaseAI* unit = Place("soldier", User::Player, {-10, 0});
    // Removal without a death: the unit leaves the list, but the round is not decided although no
    // unit is left. Compare the kill in the test above.
    engine::Destroy(&unit->GetGameObject());
    engine.Step(1);
    EXPECT_TRUE(scene->Units().GetUnits(User::Player).empty());
    EXPECT_TRUE(decisions.empty());
    EXPECT_TRUE(scene->CombatActive);
}

TEST_F(CombatMatchSceneControllerTest, LastCombatOfTheMatchIsDecidedOnce) {
    // Called before the combat, so the round decided below also ends the match.
    Match().ForceWin(User::Player);
    StartCombat();
    UnitBaseAI* mine = Place("soldier", User::Player, {-10, 0});
    mine->HPController()->Hit(kKill, nullptr); // nobody left on either side
    ASSERT_EQ(matchWinners, (std::vector<User>{User::Player}));
    // A wall falling after the match is over must add neither a round winner nor a match winner.
    WallHP(User::Opponent).Hit(kKill, nullptr);
    EXPECT_EQ(decisions.size(), 1u);
    EXPECT_EQ(matchWinners.size(), 1u);
}

TEST_F(CombatMatchSceneControllerTest, UnitOrderedOutsideCombatIsNotCreated) {
    // Counts the objects in the world, so a unit or trail that was created but never listed would
    // be noticed as well.
    size_t objects = engine.world.ObjectCount();
    scene->SpawnUnit("soldier", User::Player, {}, 0, 1);
    engine.Step(1);
    EXPECT_EQ(engine.world.ObjectCount(), objects);
    EXPECT_EQ(MatchSounds::PlayedCount("UnitSpawn"), 0);
}

TEST_F(CombatMatchSceneControllerTest, UnitInFlightWhenTheCombatIsDecidedStaysIdleAndGoesAtTheRoundStart) {
    StartCombat();
    scene->SpawnUnit("soldier", User::Player, {0, -25, -4}, 0, 1);
    // Searched for in the world, because a unit joins its side's list on landing and this one is
    // still flying.
    auto* flying = engine.world.FindObjectOfType<UnitBaseAI>();
    ASSERT_NE(flying, nullptr);
    // The reference turns false once the unit is destroyed; the plain pointer could not be tested
    // after that.
    engine::Ref<UnitBaseAI> unit = flying;
    // 0.2 s into the 0.5 s flight, so the decision below catches the unit in the air.
    engine.Step(10);
    WallHP(User::Opponent).Hit(kKill, nullptr);
    ASSERT_TRUE(unit) << "removed at the end of the frame of the round start";
    EXPECT_EQ(unit->CurrentState(), UnitBaseAI::State::Idle);
    engine.Step(1);
    EXPECT_FALSE(unit);
    EXPECT_TRUE(scene->Units().GetUnits(User::Player).empty());
}

TEST_F(CombatMatchSceneControllerTest, UnitsLandInTheirLaneAndJoinTheirListOnLanding) {
    // Lanes run from a side's own wall: 0 lands at the wall, y = -20 for the player, and 0.5
    // halfway across, y = 0. The speed of 0 keeps units from walking off before they are measured.
    AddUnit(Record("front", 1, 10, 1, 1, 0.5f, 0));
    AddUnit(Record("back", 1, 10, 1, 1, 0, 0));
    // BuildScene has already made the templates for the records of that time, so these two need
    // theirs made by hand.
    UnitTemplates::Register(engine.templates,
                            {GameData::Get().GetUnitData("front"), GameData::Get().GetUnitData("back")});
    StartCombat();
    std::vector<UnitBaseAI*> announced;
    auto landings = scene->onUnitLanded.Add([&](UnitBaseAI& unit) { announced.push_back(&unit); });
    struct Case {
        const char* id;
        User user;
        float y;
    };
    for (Case c : {Case{"back", User::Player, -kWallY}, Case{"front", User::Player, 0},
                   Case{"back", User::Opponent, kWallY}, Case{"front", User::Opponent, 0}}) {
        SCOPED_TRACE(c.id);
        size_t before = scene->Units().GetUnits(c.user).size();
        scene->SpawnUnit(c.id, c.user, {3, -30, -6}, 0, 1);
        engine.Step(10);
        EXPECT_EQ(scene->Units().GetUnits(c.user).size(), before) << "not while flying";
        size_t told = announced.size();
        // The rest of the flight: 10 steps are done, and 16 more make the 26 of a complete
        // landing.
        engine.Step(kFlightFrames - 10);
        ASSERT_EQ(scene->Units().GetUnits(c.user).size(), before + 1);
        UnitBaseAI* unit = scene->Units().GetUnits(c.user).back().Get();
        ASSERT_EQ(announced.size(), told + 1);
        EXPECT_EQ(announced.back(), unit) << "the landing is announced once, with the unit";
        engine::Vec3 at = unit->GetTransform().Position();
        EXPECT_NEAR(at.y, c.y, 1e-3);
        // Ordered at x = 3, yet it lands at 0, because the fixture sets the spawn band's width to
        // 0.
        EXPECT_NEAR(at.x, 0, 1e-3);
        EXPECT_NEAR(at.z, 0, 1e-3);
        EXPECT_EQ(unit->CurrentState(), UnitBaseAI::State::GotoTarget);
        EXPECT_TRUE(unit->Body2D()->IsSimulated());
        EXPECT_TRUE(unit->Body2D()->IsRotationFrozen());
    }
}

TEST_F(CombatMatchSceneControllerTest, LandingPointsScatterAcrossTheSpawnBand) {
    // The value reaches to either side of the middle: 10 allows landings from x = -10 to 10.
    GameConfig::Get().CombatXSpawnSize = 10;
    StartCombat();
    float lowest = 0, highest = 0;
    for (int i = 0; i < 40; ++i) {
        UnitBaseAI* unit = Spawn("archer", User::Player);
        ASSERT_NE(unit, nullptr);
        float x = unit->GetTransform().Position().x;
        EXPECT_LE(std::abs(x), 10.1f);
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
    }
    // Both halves must be used, so a scatter to one side or a band half as wide fails. The
    // engine's fixed seed keeps the points the same from run to run.
    EXPECT_LT(lowest, -5);
    EXPECT_GT(highest, 5);
}

TEST_F(CombatMatchSceneControllerTest, TrailFollowsTheFlightAndStaysWhereItLands) {
    StartCombat();
    scene->SpawnUnit("soldier", User::Player, {0, -25, -4}, 0, 1);
    auto* unit = engine.world.FindObjectOfType<UnitBaseAI>();
    auto* trail = engine.world.Find(UnitTemplates::TrailId);
    ASSERT_NE(trail, nullptr);
    // During the flight the trail is a child of the unit and moves with it; landing must detach
    // it.
    EXPECT_EQ(trail->GetTransform().Parent(), &unit->GetTransform());
    engine.Step(kFlightFrames);
    EXPECT_EQ(trail->GetTransform().Parent(), nullptr);
}

TEST_F(CombatMatchSceneControllerTest, SpawnsBeyondTwentyFourOnASideAreSilent) {
    StartCombat();
    for (int i = 0; i < 26; ++i)
        Spawn("soldier", User::Player);
    // The twenty-fifth spawn is still heard, and the twenty-sixth is the first silent one.
    EXPECT_EQ(MatchSounds::PlayedCount("UnitSpawn"), 25);
}

TEST_F(CombatMatchSceneControllerTest, OrdersBeyondTheUnitLimitOfASideAreDropped) {
    // The fixture leaves this at 0, which sets no limit; other tests land 26 or 40 units on one
    // side that way.
    GameConfig::Get().MaxUnitsPerSide = 3;
    StartCombat();
    UnitBaseAI* first = Spawn("soldier", User::Player);
    Spawn("archer", User::Player);
    auto order = [&](User user) { scene->SpawnUnit("soldier", user, {0, -25, -4}, 0, 1); };
    order(User::Player); // in flight: it counts too
    // Dropped: two units have landed and one is flying, which already makes three.
    order(User::Player);
    EXPECT_EQ(scene->UnitCount(User::Player), 3);
    order(User::Opponent);
    EXPECT_EQ(scene->UnitCount(User::Opponent), 1) << "each side has its own limit";

    ASSERT_NE(first, nullptr);
    first->HPController()->Hit(kKill, nullptr);
    // The death brings the count from 3 down to 2, so this order is accepted.
    order(User::Player);
    EXPECT_EQ(scene->UnitCount(User::Player), 3) << "a death makes room";
    engine.Step(kFlightFrames);
    EXPECT_EQ(scene->Units().GetUnits(User::Player).size(), 3u);
}

TEST_F(CombatMatchSceneControllerTest, UnitsWithinRangeAndAllDead) {
    StartCombat();
    EXPECT_TRUE(scene->Units().AreAllUnitDead(User::Player)) << "an empty side";
    UnitBaseAI* near = Spawn("soldier", User::Player);
    UnitBaseAI* far = Spawn("soldier", User::Player);
    UnitBaseAI* enemy = Spawn("soldier", User::Opponent);
    Teleport(*near, {0, 0});
    Teleport(*far, {3, 0});
    Teleport(*enemy, {0, 1});
    // The far unit stands at a distance of exactly 3 and the enemy at 1; the first fails on the
    // range, the second on its side.
    auto within = scene->Units().GetUnitsWithinRange(3, {0, 0, 0}, User::Player);
    EXPECT_EQ(within, (std::vector<UnitBaseAI*>{near})) << "strictly closer than the range, one side only";
    EXPECT_FALSE(scene->Units().AreAllUnitDead(User::Player));
    near->HPController()->Hit(kKill, nullptr);
    far->HPController()->Hit(kKill, nullptr);
    EXPECT_TRUE(scene->Units().AreAllUnitDead(User::Player));
}

TEST_F(CombatMatchSceneControllerTest, CameraAndHalvesMoveBetweenTheViews) {
    auto& config = GameConfig::Get();
    // The first value of each pair is the place in the board view, the second in the combat view.
    // The fixture's zeros would hide the movement.
    config.EnemySceneYPos = {7, 12};
    config.PlayerSceneYPos = {-7, -12};
    engine.Step(200); // the opening's move to the boards
    EXPECT_FLOAT_EQ(camera->orthographicSize, 15);
    EXPECT_FALSE(CameraHighlightController::IsSceneBlocked());

    StartCombat();
    // Delay and move take 0.7 s together, which is 35 steps, plus one to finish.
    engine.Step(36); // 0.2 s behind the zoom, 0.5 s each
    EXPECT_FLOAT_EQ(camera->orthographicSize, 25);
    EXPECT_FLOAT_EQ(scene->EnemyScene->GetTransform().Position().y, 12);
    EXPECT_FLOAT_EQ(scene->PlayerScene->GetTransform().Position().y, -12);
    EXPECT_FLOAT_EQ(opponentWall->SpriteView->color.a, 1);

    WallHP(User::Opponent).Hit(kKill, nullptr);
    EXPECT_TRUE(CameraHighlightController::IsSceneBlocked());
    // 290 steps are 5.8 s, just short of the overlays' end. The 50 after them reach 6.8 s, enough
    // for the 0.7 s of the move back.
    engine.Step(290); // the round-complete and round overlays, 6 s
    EXPECT_FLOAT_EQ(camera->orthographicSize, 25) << "waits for the overlays";
    engine.Step(50);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 15);
    EXPECT_FLOAT_EQ(scene->PlayerScene->GetTransform().Position().y, -7);
    // The wall is visible in the combat view and fully transparent in the board view.
    EXPECT_FLOAT_EQ(opponentWall->SpriteView->color.a, 0);
    EXPECT_FALSE(CameraHighlightController::IsSceneBlocked());
}

// A round won just before the scene goes: the view change it began holds the camera no longer.
TEST_F(CombatMatchSceneControllerTest, AControllerDestroyedMidwayLeavesTheCameraFree) {
    // Lets the opening's camera move finish, so the block seen below comes from the round's end
    // alone.
    engine.Step(200);
    StartCombat();
    engine.Step(36);
    WallHP(User::Opponent).Hit(kKill, nullptr);
    ASSERT_TRUE(CameraHighlightController::IsSceneBlocked());
    engine::Destroy(&scene->GetGameObject());
    // Destruction takes effect with the step, and the blocker has to be released along with the
    // controller.
    engine.Step();
    EXPECT_FALSE(CameraHighlightController::IsSceneBlocked());
}

} // namespace
} // namespace tf::testing
