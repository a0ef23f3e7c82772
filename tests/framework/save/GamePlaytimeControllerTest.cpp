/*
 * Checks how play time is counted, stored and taken over from an older key. The controller adds
 * time in Update, keeps the total in PlayTime and passes it to Database, so the tests compare the
 * live value with the one under SavedPlaytimeKey.
 */
#include "framework/save/GamePlaytimeController.h"

#include "SaveFixture.h"

using tf::GamePlaytimeController;
using tf::engine::KeyValueStore;

namespace {

class GamePlaytimeControllerTest : public SaveFixture {
protected:
    GamePlaytimeController& Playtime() { return GamePlaytimeController::Instance(); }
    // The default -1 is no possible play time, so it stands for "nothing stored".
    float Saved() { return Db().GetData<float>(GamePlaytimeController::SavedPlaytimeKey, -1); }
};

TEST_F(GamePlaytimeControllerTest, LegacyPlaytimeIsMovedIntoTheSaveOnce) {
    struct Case {
        const char* legacy;
        float moved; // -1: nothing stored
    };
    // Blanks around the number, thousands separators, a plus sign and an exponent are accepted.
    // Zero, negative, overflowing or partly numeric text stores nothing, yet the old key is
    // removed in each case.
    const Case cases[] = {
        {"12.5", 12.5f},        {"0", -1}, {"-3", -1},     {"not a number", -1}, {"", -1},
        {" 1,234.5 ", 1234.5f}, {"+7", 7}, {"2.5e2", 250}, {"1e999", -1},        {"12.5s", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.legacy);
        Restart();
        // Set after the restart and before the first call of Playtime(), so the move cannot happen
        // earlier than that call.
        Store().SetString(GamePlaytimeController::LegacyPlaytimeKey, c.legacy);
        EXPECT_EQ(Playtime().PlayTime, c.moved < 0 ? 0 : c.moved);
        EXPECT_EQ(Saved(), c.moved);
        EXPECT_FALSE(Store().HasKey(GamePlaytimeController::LegacyPlaytimeKey));
        EXPECT_FALSE(KeyValueStore().HasKey(GamePlaytimeController::LegacyPlaytimeKey));
    }
}

TEST_F(GamePlaytimeControllerTest, PlaytimeCountsRealTimeWhileFocused) {
    // Play time has to grow although the game's time scale is zero.
    tf::engine::Time::SetTimeScale(0);
    // Stepping the engine without calling Update counts nothing.
    engine->Step(60);
    EXPECT_NEAR(Playtime().PlayTime, 0, 1e-6);
    for (int i = 0; i < 60; ++i) {
        engine->Step();
        Playtime().Update();
    }
    EXPECT_NEAR(Playtime().PlayTime, 1.0f, 1e-3);
    // Sixty added float steps may end just below 1, where the whole second is still 0.
    EXPECT_EQ(Playtime().PlayTimeSec(), Playtime().PlayTime >= 1 ? 1 : 0);
    engine->SetFocused(false);
    for (int i = 0; i < 60; ++i) {
        engine->Step();
        Playtime().Update();
    }
    EXPECT_NEAR(Playtime().PlayTime, 1.0f, 1e-3);
}

TEST_F(GamePlaytimeControllerTest, SavedPlaytimeNeverGoesDownOnSave) {
    Db().SetData(GamePlaytimeController::SavedPlaytimeKey, 50.0f, true);
    Playtime().PlayTime = 40;
    Playtime().Save();
    // The stored 50 wins over the smaller 40; only a larger value, 61.5, replaces it.
    EXPECT_EQ(Saved(), 50);
    Playtime().PlayTime = 61.5f;
    Playtime().Save();
    EXPECT_EQ(Saved(), 61.5f);
}

TEST_F(GamePlaytimeControllerTest, PlaytimeIsWrittenWithEverySaveAndSurvives) {
    Playtime().PlayTime = 90.25f;
    // Save is not called here: writing the file has to collect the current play time by itself.
    ASSERT_TRUE(Db().ForceWriteSave());
    Restart();
    EXPECT_EQ(Playtime().PlayTime, 90.25f);
    EXPECT_EQ(Playtime().PlayTimeSec(), 90);
    Playtime().ResetPlaytime();
    EXPECT_EQ(Playtime().PlayTime, 0);
    // A reset is the one way down: it lowers the stored value too.
    EXPECT_EQ(Saved(), 0);
}

TEST_F(GamePlaytimeControllerTest, HugePlaytimeReadsAsTheLargestSecondCount) {
    // Far beyond an int, where a plain conversion would be undefined, so the result has to stop at
    // 2147483647.
    Playtime().PlayTime = 1e30f;
    EXPECT_EQ(Playtime().PlayTimeSec(), 2147483647);
}

} // namespace
