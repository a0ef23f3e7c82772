/*
 * Drives the league panels the way a player would and checks what they show as time passes. The
 * controller's table is the source: a test changes it, then calls Display() or
 * AnimateRankChange(), and the cards follow. Seconds() moves the engine on, and its lengths are
 * chosen to stop between the stages of an animation, so a change to the panels' timing can fail a
 * test whose end result is still right.
 */
#include "app/LeaguePanels.h"
#include "engine/runtime/Engine.h"
#include "engine/sdk/Haptics.h"
#include "framework/save/Database.h"
#include "framework/ui/PanelLayouts.h"
#include "framework/ui/PanelTestScene.h"
#include "game/art/Art.h"
#include "game/hud/MatchInterface.h"
#include "game/leagues/LeaderboardConfig.h"
#include "game/leagues/LeaderboardController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace tf {
namespace {

using app::LeaguePanels;

// The league panels as a scene builds them, on a 540 x 960 view.
class LeaguePanelsTest : public testing::PanelTestScene {
protected:
    void SetUp() override {
        // The templates come before the panels, so that they are there for whatever the panels
        // create from them.
        LeaguePanels::RegisterTemplates(engine.templates);
        table = LeaguePanels::BuildLeaderboard(*canvas);
        overlay = LeaguePanels::BuildLeagueOverlay(*canvas);
        // One frame passes before a test touches the panels, so that they have started.
        engine.Step();
    }
    static LeaderboardData& Table() { return LeaderboardController::Instance().CurrentLeaderboard(); }
    static void UseTable(const std::vector<Rank>& ranks) {
        // The cards are not told of the new rows here; a test calls Display() afterwards to show
        // them.
        Table().Ranks = ranks;
        LeaderboardController::Instance().UpdateRankings();
    }
    // How far the middle of the player's row is from the middle of the list's view, in view pixels.
    float PlayerRowOffCentre() {
        // Measures the card's Container rather than the card, because during a rank change it is
        // the Container that leaves the row and moves.
        auto* view = table->LeaderboardCardParent->ParentRect();
        auto* row = engine::RectTransform::Of(*table->PlayerCard()->Container);
        return std::abs(row->WorldRect().Center().y - view->WorldRect().Center().y);
    }
    // Whether the player's row lies wholly inside the list's view.
    bool PlayerRowInView() {
        engine::Rect view = table->LeaderboardCardParent->ParentRect()->WorldRect();
        engine::Rect row = engine::RectTransform::Of(*table->PlayerCard()->Container)->WorldRect();
        // Half a pixel of slack at each edge absorbs rounding in the layout.
        return row.y >= view.y - 0.5f && row.Max().y <= view.Max().y + 0.5f;
    }
    // Collects every child of the list, hidden ones included, as a set of pointers. Two calls can
    // thus be compared to tell whether the same objects were used again, whatever their order.
    std::set<const LeaderboardCard*> Rows() const {
        std::set<const LeaderboardCard*> rows;
        for (auto* child : table->LeaderboardCardParent->GetTransform().Children())
            rows.insert(child->GetGameObject().GetComponent<LeaderboardCard>());
        return rows;
    }

    LeaderboardContainer* table = nullptr;
    LeaderboardLeagueOverlay* overlay = nullptr;
};

TEST_F(LeaguePanelsTest, TheTableShowsEveryRowAndScrollsToThePlayers) {
    table->Display();
    Seconds(0.6f);
    ASSERT_EQ(table->Cards().size(), 100u);
    const LeaderboardCard& first = *table->Cards().front();
    EXPECT_EQ(first.RankText->text, "1st");
    EXPECT_EQ(first.NameText->text, Table().Ranks[0].Name);
    EXPECT_EQ(first.ScoreText->text, "99");
    EXPECT_TRUE(first.BaseBacking->ActiveSelf());
    EXPECT_FALSE(first.PlayerBacking->ActiveSelf());
    ASSERT_EQ(table->PlayerCard(), table->Cards().back().Get());
    EXPECT_EQ(table->PlayerCard()->RankText->text, "100th");
    EXPECT_EQ(table->PlayerCard()->NameText->text, "YOU");
    EXPECT_TRUE(table->PlayerCard()->PlayerBacking->ActiveSelf());
    EXPECT_FALSE(table->PlayerCard()->BaseBacking->ActiveSelf());
    EXPECT_TRUE(PlayerRowInView()) << "last: the list scrolled to its end";
    // Centring the last row would need empty space below it. The list stops at its end instead,
    // which keeps the row more than 10 pixels off the middle.
    EXPECT_GT(PlayerRowOffCentre(), 10.0f) << "the list shows no space beyond its end";
    EXPECT_EQ(table->LeagueName->text, LeaderboardConfig::Get().LeagueDatas.front().Name);
    EXPECT_EQ(table->LeagueIcon->sprite, Art::Get(LeaderboardConfig::Get().LeagueDatas.front().Icon));

    // Displayed again, the rows are the same objects; a shorter table leaves the rest pooled, hidden.
    auto rows = Rows();
    table->Close();
    UseTable({{"IronFist", 4}, {"YOU", 3}, {"NightWolf", 1}});
    table->Display();
    Seconds(0.6f);
    EXPECT_EQ(Rows(), rows);
    // Cards() holds just the rows in use, while Rows() still finds all one hundred objects.
    ASSERT_EQ(table->Cards().size(), 3u);
    int shown = 0;
    for (const LeaderboardCard* row : rows)
        shown += row->GetGameObject().ActiveSelf();
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(table->PlayerCard()->RankText->text, "2nd");
    EXPECT_TRUE(PlayerRowInView());
    EXPECT_NEAR(table->LeaderboardCardParent->AnchoredPosition().y, 0, 0.01f) << "a short list from its top";
    table->CloseButton->onClick.Raise();
    EXPECT_FALSE(table->IsOpen());
}

TEST_F(LeaguePanelsTest, AScoreChangeLiftsThePlayersRowScrollsToItsNewPlaceAndDropsItIn) {
    table->Display();
    Seconds(0.6f);
    LeaderboardController::Instance().ChangePlayerScore(10);
    int place = Table().PlayerPlacement;
    // With 10 points the player ties with the generated 10 at index 89 and takes 89 or 90. That is
    // far enough from the end for the list to centre the row, as checked below.
    ASSERT_LT(place, 92);
    bool done = false;
    // The callback writes to a local variable, so the test has to run the animation to its end
    // before it returns.
    table->AnimateRankChange([&] { done = true; });
    engine.Step(3);
    EXPECT_FALSE(events->IsEnabled()) << "no input while the row moves";
    Seconds(1.2f); // the rows show the new order, the player's lifted above the list
    LeaderboardCard* player = table->PlayerCard();
    ASSERT_EQ(player, table->Cards()[place].Get());
    // While lifted, the Container hangs from another parent, so the list's scrolling does not
    // carry it along, and it is drawn enlarged.
    EXPECT_NE(player->Container->GetTransform().Parent(), &player->GetTransform());
    EXPECT_GT(player->Container->GetTransform().LocalScale().x, 1.05f);
    Seconds(0.5f);
    EXPECT_LT(PlayerRowOffCentre(), 1.0f) << "scrolled to the new place";
    // The scroll is over but the row has yet to drop, and the callback waits for that.
    EXPECT_FALSE(done);
    Seconds(1.6f);
    EXPECT_TRUE(done);
    EXPECT_TRUE(events->IsEnabled());
    EXPECT_EQ(player->Container->GetTransform().Parent(), &player->GetTransform()) << "dropped back in";
    EXPECT_NEAR(player->Container->GetTransform().LocalScale().x, 1.0f, 1e-3f);
    EXPECT_EQ(player->RankText->text, LeaderboardController::GetOrdinalFromIndex(place));
    EXPECT_FALSE(overlay->IsOpen());
    EXPECT_EQ(Table().LeagueId, LeaderboardConfig::Get().LeagueDatas.front().Id);
}

TEST_F(LeaguePanelsTest, OpeningOnANewDayDriftsTheTableAndShowsThePlayersMove) {
    // Everyone on the player's score: any drift of the others moves the player.
    std::vector<Rank> rows{{"YOU", 5}};
    for (const char* name : {"AshenBlade", "BlueComet", "CinderFox", "DeepGear", "EmberQueen", "FrostFang"})
        rows.push_back({name, 5});
    // All seven tie at 5, so the names decide and "YOU" is last at index 6. Each other row that
    // falls below 5 lifts the player one place.
    UseTable(rows);
    auto& database = Database::Instance();
    // Gives a day number that is never today's: 15 becomes 16, 28 becomes 1 and 31 becomes 4. It
    // has to be stored before Display(), which runs the daily update.
    database.SetData(LeaderboardController::LeagueUpdateDayKey,
                     LeaderboardController::GetLocalDayOfMonth() % 28 + 1, true);
    int before = Table().PlayerPlacement;
    table->Display();
    Seconds(0.2f);
    ASSERT_NE(Table().PlayerPlacement, before);
    EXPECT_TRUE(table->IsAnimating()) << "the move is shown once the list has scrolled";
    Seconds(3.0f);
    EXPECT_FALSE(table->IsAnimating());
    EXPECT_TRUE(events->IsEnabled());
    EXPECT_EQ(table->PlayerCard(), table->Cards()[Table().PlayerPlacement].Get());
    EXPECT_TRUE(PlayerRowInView());
}

TEST_F(LeaguePanelsTest, ReachingFirstPlaceShowsTheNextLeagueAndStartsItsTableFromTheBottom) {
    // Only the rows are replaced, so the table still belongs to the first league and the next one
    // is LeagueDatas[1].
    UseTable({{"IronFist", 3}, {"NightWolf", 2}, {"YOU", 1}});
    table->Display();
    Seconds(0.6f);
    // 1 + 3 = 4 passes IronFist's 3 and makes the player first, which is what brings up the
    // overlay.
    LeaderboardController::Instance().ChangePlayerScore(3);
    bool done = false;
    table->AnimateRankChange([&] { done = true; });
    Seconds(3.2f);
    const LeagueData& next = LeaderboardConfig::Get().LeagueDatas[1];
    ASSERT_TRUE(overlay->IsOpen());
    EXPECT_EQ(overlay->LeagueIcon->sprite, Art::Get(next.Icon));
    EXPECT_EQ(overlay->LeagueName->text, next.Name);
    EXPECT_FALSE(done);
    // Waits for as long as the overlay itself says it stays, plus time to close and show the new
    // table. The callback comes only after that.
    Seconds(overlay->OverlayTime + 1.2f);
    EXPECT_TRUE(done);
    EXPECT_FALSE(overlay->IsOpen());
    EXPECT_EQ(Table().LeagueId, next.Id);
    ASSERT_EQ(table->Cards().size(), 100u);
    EXPECT_EQ(table->PlayerCard(), table->Cards().back().Get());
    EXPECT_EQ(table->LeagueName->text, next.Name);
    EXPECT_TRUE(PlayerRowInView());
}

TEST_F(LeaguePanelsTest, TheSearchShowsThePlayerThenAnOpponentOfTheTableThenOpensTheMatch) {
    bool loaded = false;
    // Stands in for the real match scene and just notes that it was opened.
    engine.scenes.Register("Match", [&] { loaded = true; });
    MatchStartScreen* search = LeaguePanels::BuildMatchStartScreen(*canvas, "Match");
    // The change of scene happens behind this screen, so it has to exist before the search ends.
    PanelLayouts::BuildLoadingScreen();
    engine.Step();
    LeaderboardController::Instance().ChangePlayerScore(4);
    search->Display();
    EXPECT_TRUE(search->FindOpponentContainer->ActiveSelf());
    EXPECT_FALSE(search->OpponentFoundContainer->ActiveSelf());
    const LeagueData& league = LeaderboardConfig::Get().LeagueDatas.front();
    EXPECT_EQ(search->PlayerNameText->text, "YOU");
    EXPECT_EQ(search->PlayerScoreText->text, "4");
    EXPECT_EQ(search->PlayerLeagueNameText->text, league.Name);
    EXPECT_EQ(search->PlayerLeagueIcon->sprite, Art::Get(league.Icon));

    // Stops just past the three seconds of searching, when the opponent has been chosen but the
    // match has not opened.
    Seconds(3.05f);
    EXPECT_FALSE(search->FindOpponentContainer->ActiveSelf());
    EXPECT_TRUE(search->OpponentFoundContainer->ActiveSelf());
    EXPECT_EQ(engine::Haptics::PulseCount(engine::HapticImpulse::Heavy), 1);
    // The opponent is kept in the controller, where the match interface later reads the name.
    const auto& found = LeaderboardController::Instance().FoundOpponent;
    ASSERT_TRUE(found.has_value());
    EXPECT_NE(found->Name, "YOU");
    EXPECT_EQ(search->EnemyNameText->text, found->Name);
    EXPECT_EQ(search->EnemyScoreText->text, std::to_string(found->Score));
    EXPECT_EQ(search->EnemyLeagueNameText->text, league.Name);
    EXPECT_FALSE(loaded);
    Seconds(6.0f);
    EXPECT_TRUE(loaded) << "four seconds after the find, behind the loading cover";
}

TEST_F(LeaguePanelsTest, TheMatchShowsTheNameOfTheOpponentFound) {
    // Looks the label up afresh on each call, since the interface is built twice. A missing object
    // or text gives "(none)", which differs from a label that is there but empty.
    auto tagText = [] {
        engine::GameObject* tag = engine::Engine::Current().world.Find("OpponentName");
        auto* text = tag ? tag->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : std::string("(none)");
    };
    BuildMatchInterface(*canvas);
    EXPECT_EQ(tagText(), "(none)") << "no search, no name";
    LeaderboardController::Instance().FoundOpponent = Rank{"LupoSolare", 40};
    // The first interface is removed at once; otherwise the search by name could still find its
    // label. The second is built with the opponent already set.
    engine::Engine::Current().world.DestroyImmediate(engine::Engine::Current().world.Find("MatchHUD"));
    BuildMatchInterface(*canvas);
    EXPECT_EQ(tagText(), "LupoSolare");
}

} // namespace
} // namespace tf
