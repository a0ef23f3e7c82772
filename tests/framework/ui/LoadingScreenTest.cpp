/*
 * Times the loading screen's fades by counting frames at 60 a second. A fade-in covers the view,
 * holds it and then calls back, staying on screen; a fade-out uncovers the view, calls back
 * without a hold and hides the container. Normal and advert fades share one screen but show
 * different containers, and the tests also settle which of two overlapping fades wins.
 */
#include "PanelTestScene.h"

#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/PanelLayouts.h"

#include <vector>

using namespace tf;

namespace {

class LoadingScreenTest : public tf::testing::PanelTestScene {
protected:
    void SetUp() override { screen = PanelLayouts::BuildLoadingScreen(); }
    float Alpha() const { return screen->Container->GetComponent<engine::CanvasGroup>()->alpha; }
    // Frames until the callback ran, at most `limit`.
    int FramesUntil(const int& calls, int limit) {
        int frames = 0;
        while (calls == 0 && frames < limit) {
            engine.Step();
            ++frames;
        }
        return frames;
    }

    LoadingScreen* screen = nullptr;
};

TEST_F(LoadingScreenTest, FadeInCoversTheScreenThenHoldsItBeforeCallingBack) {
    EXPECT_FALSE(screen->Container->ActiveSelf());
    engine::Time::SetTimeScale(0); // real time: a paused game still changes scenes
    int calls = 0;
    screen->Fade(
        true, [&] { ++calls; }, 0.4f, 2);
    EXPECT_TRUE(screen->Container->ActiveSelf());
    EXPECT_TRUE(screen->NormalContainer->ActiveSelf());
    EXPECT_FALSE(screen->AdContainer->ActiveSelf());
    EXPECT_EQ(Alpha(), 0);
    Seconds(0.42f);
    EXPECT_FLOAT_EQ(Alpha(), 1) << "covered after 0.4 s";
    int frames = FramesUntil(calls, 200);
    // The 25 are the frames already spent in Seconds(0.42f): 0.42 * 60 + 0.5 is 25.7, cut to 25.
    // The 1.2 s expected are the 0.4 s fade and a hold of 0.8 s, so the argument 2 is not a hold
    // in seconds.
    float seconds = (frames + 25) / 60.0f;
    EXPECT_NEAR(seconds, 1.2f, 0.05f);
    EXPECT_EQ(calls, 1);
    engine.Step(30);
    EXPECT_EQ(calls, 1) << "once";
    EXPECT_TRUE(screen->Container->ActiveSelf()) << "a fade-in stays covering";
}

TEST_F(LoadingScreenTest, FadeOutUncoversOverItsTimeAndHides) {
    int calls = 0;
    screen->Fade(
        false, [&] { ++calls; }, 0.4f, 2);
    EXPECT_EQ(Alpha(), 1);
    Seconds(0.2f);
    EXPECT_NEAR(Alpha(), 0.5f, 0.1f);
    // The 12 added below are the frames of Seconds(0.2f), run before this count starts.
    int frames = FramesUntil(calls, 100);
    EXPECT_NEAR((frames + 12) / 60.0f, 0.4f, 0.05f) << "the delay holds only fade-ins";
    EXPECT_FALSE(screen->Container->ActiveSelf());
}

TEST_F(LoadingScreenTest, AdvertFadeWaitsForNoneAndANewFadeReplacesTheRunningOne) {
    std::vector<const char*> calls;
    screen->Fade(
        true, [&] { calls.push_back("scene"); }, 0.4f, 0);
    screen->FadeAd(
        true, [&] { calls.push_back("ignored advert"); }, 0.2f, 0);
    EXPECT_TRUE(screen->NormalContainer->ActiveSelf()) << "the advert fade was ignored";
    Seconds(1);
    EXPECT_EQ(calls, (std::vector<const char*>{"scene"}));

    // Accepted this time, because the scene fade has finished.
    screen->FadeAd(
        false, [&] { calls.push_back("advert"); }, 0.2f, 0);
    EXPECT_TRUE(screen->AdContainer->ActiveSelf());
    EXPECT_FALSE(screen->NormalContainer->ActiveSelf());
    // Takes over at once: the advert fade is dropped with its callback, which is why "advert" is
    // missing from the list.
    screen->Fade(
        false, [&] { calls.push_back("replacing"); }, 0.2f, 0);
    Seconds(1);
    EXPECT_EQ(calls, (std::vector<const char*>{"scene", "replacing"}));
}

} // namespace
