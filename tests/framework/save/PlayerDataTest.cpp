/*
 * Exercises PlayerData against the save database in a fresh folder: the wallet, the last scene,
 * the switch that turns saving off and the timers that pace adverts. Restart() stands for quitting
 * and starting again, so what a test reads after it came from disk, while reads before it can
 * still see unsaved changes. The wallet tests also collect the balances reported by the change
 * event and compare them with the stored amount.
 */
#include "framework/save/PlayerData.h"

#include "SaveFixture.h"

#include <vector>

using tf::PlayerData;

namespace {

class PlayerDataTest : public SaveFixture {
protected:
    std::vector<int64_t> raised;
    // Declared after raised, so it is destroyed first and the callback never outlives the vector
    // it writes to.
    tf::engine::ScopedConnection listening;

    void Listen() {
        listening =
            PlayerData::onSCWalletChange().Add([this](int64_t balance) { raised.push_back(balance); });
    }
};

TEST_F(PlayerDataTest, SpendingNeedsTheWholeAmount) {
    struct Case {
        int64_t balance, spend;
        bool spent;
        int64_t after;
    };
    // Spending the exact balance is allowed (100 of 100 leaves 0), one more is refused and leaves
    // 100 untouched, and spending 0 from an empty wallet still counts as spent.
    const Case cases[] = {{100, 100, true, 0}, {100, 101, false, 100}, {100, 40, true, 60}, {0, 0, true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spend);
        Restart();
        PlayerData::EarnSC(c.balance);
        // Cleared after the earning, because the connection made by the previous case may still
        // have recorded it.
        raised.clear();
        Listen();
        EXPECT_EQ(PlayerData::SpendSC(c.spend), c.spent);
        EXPECT_EQ(PlayerData::scWallet(), c.after);
        // A successful spend reports the new balance exactly once, even when the amount is 0; a
        // refused one reports nothing.
        EXPECT_EQ(raised, c.spent ? std::vector<int64_t>{c.after} : std::vector<int64_t>{});
        EXPECT_EQ(Db().GetData<int64_t>(PlayerData::SC_WALLET_KEY, -1), c.after);
    }
}

TEST_F(PlayerDataTest, WalletIsSixtyFourBit) {
    PlayerData::EarnSC(5);
    Listen();
    // 5 + 2147483647 = 2147483652, which is past the 32-bit signed maximum, so a narrower type in
    // the wallet, the event or the save would show up here.
    PlayerData::EarnSC(2147483647);
    EXPECT_EQ(PlayerData::scWallet(), 2147483652);
    EXPECT_EQ(raised, std::vector<int64_t>{2147483652});
    EXPECT_TRUE(PlayerData::HasSC(2147483652));
    EXPECT_FALSE(PlayerData::HasSC(2147483653));
    PlayerData::Save();
    Restart();
    EXPECT_EQ(PlayerData::scWallet(), 2147483652);
}

TEST_F(PlayerDataTest, EarningSurvivesARestartOnlyAfterASave) {
    PlayerData::EarnSC(30);
    PlayerData::Save();
    PlayerData::EarnSC(12);
    Restart();
    EXPECT_EQ(PlayerData::scWallet(), 30);
}

TEST_F(PlayerDataTest, SceneIdIsRememberedAndSaved) {
    PlayerData::SetLevelId("Menu_Scene");
    EXPECT_EQ(PlayerData::sceneLevelId(), "Menu_Scene");
    // No Save() comes before this restart, so SetLevelId itself has to bring the id to disk.
    Restart();
    EXPECT_EQ(PlayerData::GetLastPlayedScene(), "Menu_Scene");
    EXPECT_EQ(PlayerData::sceneLevelId(), "Menu_Scene");
}

TEST_F(PlayerDataTest, NothingIsWrittenWhileSavingIsOff) {
    PlayerData::EarnSC(10);
    PlayerData::Save();
    auto before = ReadSaveFileBytes();
    PlayerData::SetSave(false);
    EXPECT_FALSE(PlayerData::canSave());
    PlayerData::EarnSC(5);
    PlayerData::Save();
    PlayerData::SetLevelId("Combat_Scene");
    // The switch holds back only the file: the running game still sees the new scene, and after
    // the restart both the scene and the 5 earned are gone.
    EXPECT_EQ(PlayerData::sceneLevelId(), "Combat_Scene");
    EXPECT_EQ(ReadSaveFileBytes(), before);
    Restart();
    EXPECT_TRUE(PlayerData::canSave());
    EXPECT_EQ(PlayerData::scWallet(), 10);
    EXPECT_EQ(PlayerData::GetLastPlayedScene(), "");
}

TEST_F(PlayerDataTest, AdvertsWaitForAllThreePacingTimes) {
    PlayerData::SetConfigSource([] { return PlayerData::AdPacing{300, 300, 60}; });
    enum Reset { None, Interval, Session };
    struct Step {
        Reset reset;
        float add;
        bool canEnable, canShow;
    };
    // Each limit must be exceeded, not just reached: a total of 300 is refused and 300.5 passes.
    // Resetting the interval or the session leaves the total alone, so enabling stays true while
    // showing waits again, for more than 60 and more than 300. The fractions are exact in binary,
    // so the sums compare exactly.
    const Step steps[] = {
        {None, 250, false, false},   {None, 50, false, false},  {None, 0.5f, true, true},
        {Interval, 59, true, false}, {None, 1, true, false},    {None, 0.5f, true, true},
        {Session, 300, true, false}, {None, 0.25f, true, true},
    };
    for (const auto& s : steps) {
        if (s.reset == Interval) PlayerData::ResetAdFreeInterval();
        if (s.reset == Session) PlayerData::ResetAdFreeSessionTime();
        PlayerData::AddToAdFreeGameTime(s.add);
        SCOPED_TRACE(PlayerData::adFreeGameplayTime());
        EXPECT_EQ(PlayerData::CanEnableAds(), s.canEnable);
        EXPECT_EQ(PlayerData::CanShowAds(), s.canShow);
    }
}

TEST_F(PlayerDataTest, TotalPacingTimeCarriesOverButTheRunTimersDoNot) {
    PlayerData::AddToAdFreeGameTime(120);
    PlayerData::Save();
    Restart();
    EXPECT_EQ(PlayerData::adFreeGameplayTime(), 120);
    EXPECT_EQ(PlayerData::adFreeSessionTime(), 0);
    EXPECT_EQ(PlayerData::adFreeGameplayInterval(), 0);
    PlayerData::ResetAdFreeGameplay();
    EXPECT_EQ(PlayerData::adFreeGameplayTime(), 0);
    // The reset clears only the running value; the database keeps 120 until the next added time
    // overwrites it with 1.
    EXPECT_EQ(Db().GetData<float>(PlayerData::AD_FREE_TIME, -1), 120);
    PlayerData::AddToAdFreeGameTime(1);
    EXPECT_EQ(Db().GetData<float>(PlayerData::AD_FREE_TIME, -1), 1);
}

TEST_F(PlayerDataTest, WithoutConfigurationAdvertsAreNotHeldBack) {
    EXPECT_TRUE(PlayerData::CanEnableAds());
    EXPECT_TRUE(PlayerData::CanShowAds());
    int asked = 0;
    PlayerData::SetConfigSource([&]() -> std::optional<PlayerData::AdPacing> {
        ++asked;
        // An empty answer is not kept, so the next query asks again; once a configuration arrives
        // it is reused, which is why three queries end with asked at 2.
        if (asked < 2) return std::nullopt;
        return PlayerData::AdPacing{};
    });
    EXPECT_TRUE(PlayerData::CanEnableAds());
    EXPECT_FALSE(PlayerData::CanEnableAds());
    EXPECT_FALSE(PlayerData::CanShowAds());
    EXPECT_EQ(asked, 2);
}

} // namespace
