/*
 * Drives the intro slides from the first swing-in to the loading of the next scene. Each slide
 * swings in with the input off, then its text is typed out character by character. A tap during
 * typing shows the whole text, and the next tap moves on; after the last slide, or on skip, the
 * loading screen covers the view before the scene loads. The tests wait 0.55 s at the start of a
 * slide, since earlier taps are ignored.
 */
#include "PanelTestScene.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/data/DataLoader.h"
#include "framework/ui/PanelLayouts.h"

using namespace tf;

namespace {

class IntroSlidesPanelTest : public tf::testing::PanelTestScene {
protected:
    void SetUp() override {
        // An empty scene is enough: the tests only compare the loaded index with the one
        // registered under this name.
        engine.scenes.Register("Menu_Scene", [] {});
        // The cover that the last slide and the skip button bring up before the scene loads.
        PanelLayouts::BuildLoadingScreen();
        intro = PanelLayouts::BuildIntroSlides(*canvas, {"intro_slide_1", "intro_slide_2"}, {}, "Menu_Scene");
        intro->CharacterDisplayDelay = 0.04f;
    }
    void TapAnywhere() { Tap({100, 100}); }
    int Shown() const { return intro->Description->maxVisibleCharacters; }

    IntroSlidesPanel* intro = nullptr;
};

TEST_F(IntroSlidesPanelTest, SlidesSwingInWhileTheInputIsOff) {
    EXPECT_FALSE(intro->Slides[0].Container->ActiveSelf());
    engine.Step();
    EXPECT_EQ(intro->Index(), 0);
    EXPECT_TRUE(intro->Slides[0].Container->ActiveSelf());
    EXPECT_FALSE(intro->Slides[1].Container->ActiveSelf());
    EXPECT_TRUE(intro->IsAnimating());
    EXPECT_FALSE(events->IsEnabled());
    EXPECT_EQ(intro->Description->text, DataLoader::Instance().GetLocalized("intro_slide_1"));
    // 33 frames at 60 a second, just past the end of the swing.
    Seconds(0.55f);
    EXPECT_FALSE(intro->IsAnimating());
    EXPECT_TRUE(events->IsEnabled());
    EXPECT_NEAR(intro->Slides[0].Container->GetTransform().LocalEulerAngles().z, 0, 0.5f);
}

TEST_F(IntroSlidesPanelTest, TypewriterRevealsInRealTimeAndATapShowsItAllThenMovesOn) {
    Seconds(0.55f);
    // Typing may already have begun by now, so the test measures the growth from here rather than
    // the total.
    int before = Shown();
    Seconds(0.5f); // one character per 0.04 s, checked once a frame: one every third frame
    // Two frames last 0.033 s, less than 0.04 s, and three last 0.05 s; 30 frames therefore reveal
    // about 10 characters.
    EXPECT_NEAR(Shown() - before, 10, 1);

    TapAnywhere();
    EXPECT_EQ(Shown(), intro->Description->CharacterCount()) << "the whole text at once";
    EXPECT_EQ(intro->Index(), 0);
    TapAnywhere();
    EXPECT_EQ(intro->Index(), 1);
    EXPECT_EQ(intro->VisibleCharacterCount(), 0);
    EXPECT_EQ(intro->Description->text, DataLoader::Instance().GetLocalized("intro_slide_2"));

    TapAnywhere(); // still swinging in: taps do nothing
    EXPECT_EQ(intro->Index(), 1);
    EXPECT_LT(Shown(), 3);
}

TEST_F(IntroSlidesPanelTest, LastSlideCoversTheScreenAndLoadsTheNextScene) {
    // No scene has the index -1, so it stands for "nothing loaded yet".
    int loaded = -1;
    engine.scenes.onSceneLoaded.Add([&](int index) { loaded = index; });
    for (int slide = 0; slide < 2; ++slide) {
        Seconds(0.55f);
        TapAnywhere(); // all the text
        TapAnywhere(); // next slide, or the end
    }
    EXPECT_TRUE(intro->IsAnimating());
    Seconds(1.0f);
    EXPECT_EQ(loaded, -1) << "the cover holds 1.2 s first";
    // Together with the second before it this makes 1.3 s, just over the 1.2 s hold.
    Seconds(0.3f);
    EXPECT_EQ(loaded, engine.scenes.IndexOf("Menu_Scene"));
}

TEST_F(IntroSlidesPanelTest, AWholeTextAsksForTheTapAndSkipGoesStraightOn) {
    int loaded = -1;
    engine.scenes.onSceneLoaded.Add([&](int index) { loaded = index; });
    Seconds(0.55f);
    EXPECT_FALSE(intro->ContinueHint->ActiveSelf()) << "not while the text is typed";
    TapAnywhere();
    EXPECT_TRUE(intro->ContinueHint->ActiveSelf()) << "the whole text waits for the tap";
    EXPECT_EQ(intro->ContinueHint->GetComponent<engine::Text>()->text, "Tap to continue");
    TapAnywhere();
    EXPECT_FALSE(intro->ContinueHint->ActiveSelf()) << "the next slide is typed again";
    Seconds(0.55f);

    // The text of the second slide is still being typed here, and one tap on the button closes all
    // the same.
    Tap(intro->SkipButton->GetComponent<engine::RectTransform>()->WorldRect().Center());
    EXPECT_TRUE(intro->IsClosing());
    EXPECT_EQ(intro->Index(), 1) << "no slide more";
    Seconds(1.3f);
    EXPECT_EQ(loaded, engine.scenes.IndexOf("Menu_Scene"));
}

} // namespace
