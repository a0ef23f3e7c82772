/*
 * Checks the shared life of panels: set-up, delayed and faded display, closing, and their entry in
 * the SceneCache. A displayed panel is registered in the cache at once and leaves it when closed
 * or destroyed; the cache in turn tells whether a panel still open wants the banner hidden.
 * MakePanel builds the object tree, and the counters in TestPanel show which hooks ran. The last
 * test drives a cache of its own with a bare implementation of the interface.
 */
#include "PanelTestScene.h"

#include "engine/time/Time.h"
#include "framework/ui/GamePanelController.h"
#include "framework/ui/SceneCache.h"

using namespace tf;

namespace {

// A panel that counts its hooks; built whole, as a template builds it.
struct TestPanel : GamePanelController<TestPanel> {
    int inits = 0, displays = 0, closes = 0;
    void InitPanel() override { ++inits; }
    void DisplayInternal() override { ++displays; }
    void CloseInternal() override { ++closes; }
};

// Overrides nothing, as the base gives each hook a body; it serves as a second panel type beside
// TestPanel.
struct OtherPanel : GamePanelController<OtherPanel> {};

template <class Panel>
Panel* MakePanel(engine::Canvas& canvas, bool hideBanner) {
    // Lives until the function returns, so the panel's set-up finds Container and PanelHideBanner,
    // which are assigned only after AddComponent.
    engine::World::Batch batch(engine::Engine::Current().world);
    auto* root = UIBuilder::Stretched("panel", canvas.GetTransform());
    auto* container = UIBuilder::Stretched("Container", root->GetTransform());
    UIBuilder::Image("Dim", container->GetTransform(), {0.5f, 0.5f}, {1080, 1920}, {},
                     engine::Color::Black());
    auto* panel = root->GetGameObject().AddComponent<Panel>();
    panel->Container = &container->GetGameObject();
    panel->PanelHideBanner = hideBanner;
    return panel;
}

class GamePanelControllerTest : public tf::testing::PanelTestScene {
protected:
    static float Alpha(TestPanel& panel) {
        return panel.Container->template GetComponent<engine::CanvasGroup>()->alpha;
    }
};

TEST_F(GamePanelControllerTest, StartsClosedWithACanvasGroupAndItsOwnSetUp) {
    TestPanel* panel = MakePanel<TestPanel>(*canvas, true);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_EQ(panel->inits, 1);
    EXPECT_NE(panel->Container->GetComponent<engine::CanvasGroup>(), nullptr);
    EXPECT_TRUE(panel->HideBanner);
}

TEST_F(GamePanelControllerTest, FadesInOverHalfASecondOfRealTimeEvenWhenTheGameIsPaused) {
    TestPanel* panel = MakePanel<TestPanel>(*canvas, false);
    // With a time scale of 0 scaled time stands still, so a fade that used it would never get past
    // its start.
    engine::Time::SetTimeScale(0);
    panel->Display();
    EXPECT_EQ(panel->displays, 1);
    EXPECT_TRUE(SceneCache::Instance().IsAnyPanelOpen()) << "registered at once";
    engine.Step();
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_LT(Alpha(*panel), 0.2f);
    // 14 frames so far, about 0.23 s of the 0.5 s, so the alpha must lie between its ends.
    engine.Step(13);
    EXPECT_GT(Alpha(*panel), 0.2f);
    EXPECT_LT(Alpha(*panel), 1);
    engine.Step(16); // 30 frames: half a second of real time
    EXPECT_FLOAT_EQ(Alpha(*panel), 1);
    EXPECT_TRUE(panel->Container->GetComponent<engine::CanvasGroup>()->interactable);

    panel->Display();
    EXPECT_EQ(panel->displays, 1) << "already open";
    panel->Close();
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_EQ(panel->closes, 1);
    EXPECT_FALSE(SceneCache::Instance().IsAnyPanelOpen());
    panel->Close();
    EXPECT_EQ(panel->closes, 1) << "already closed";
}

TEST_F(GamePanelControllerTest, DelayedPanelHoldsTheInputUntilItAppears) {
    TestPanel* panel = MakePanel<TestPanel>(*canvas, false);
    panel->DisplayDelayTime = 0.5f;
    panel->Display();
    // The input goes off inside Display itself, before any frame has run.
    EXPECT_FALSE(events->IsEnabled()) << "no taps while the panel is on its way";
    Seconds(0.4f);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_FALSE(events->IsEnabled());
    panel->Display(); // not open yet: a second fade starts
    EXPECT_EQ(panel->displays, 2);
    // This stretch runs from 0.4 s to 0.6 s. The first delay ends in it, at 0.5 s, while one
    // counted from the second call would last until 0.9 s, so the first call is still the one that
    // opens the panel.
    Seconds(0.2f);
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_TRUE(events->IsEnabled());
}

TEST_F(GamePanelControllerTest, ClosingTheBannerPanelShowsTheBannerOnlyWhenNoOtherHidesIt) {
    struct Case {
        const char* name;
        bool secondHides;
        bool closeFirst; // else the second
        bool hiddenAfter;
    };
    // The first panel always hides the banner. In the first case it closes and the second does not
    // care, so the banner returns; in the other two a hiding panel is still open.
    const Case cases[] = {
        {"the hiding one closes", false, true, false},
        {"the other one closes", false, false, true},
        {"both hide, one closes", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestPanel* first = MakePanel<TestPanel>(*canvas, true);
        OtherPanel* second = MakePanel<OtherPanel>(*canvas, c.secondHides);
        first->Display();
        second->Display();
        EXPECT_TRUE(SceneCache::Instance().HideBanner());
        engine.Step();
        if (c.closeFirst)
            first->Close();
        else
            second->Close();
        EXPECT_EQ(SceneCache::Instance().HideBanner(), c.hiddenAfter);
        EXPECT_EQ(SceneCache::Instance().ActivePanels.size(), 1u);
        // One of the two is still open here, so this also covers a panel destroyed without being
        // closed; left in the cache, it would be a dangling pointer and spoil the next case.
        engine::Destroy(&first->GetGameObject());
        engine::Destroy(&second->GetGameObject());
        engine.Step();
        EXPECT_FALSE(SceneCache::Instance().IsAnyPanelOpen()) << "destroyed panels leave the cache";
    }
}

TEST(SceneCacheTest, PanelIsListedOnceHoweverOftenItIsAdded) {
    struct Panel : IGamePanelController {
        bool hide = true;
        bool GetHideBanner() const override { return hide; }
        void SetHideBanner(bool h) override { hide = h; }
        void Display() override {}
        void Close() override {}
        bool IsOpen() const override { return true; }
    } panel;
    SceneCache cache;
    cache.AddActivePanel(&panel);
    cache.AddActivePanel(&panel);
    EXPECT_EQ(cache.ActivePanels.size(), 1u);
    // A single removal is enough after two additions, because the second addition left no entry.
    cache.RemoveActivePanel(&panel);
    EXPECT_FALSE(cache.IsAnyPanelOpen());
    EXPECT_FALSE(cache.HideBanner());
}

} // namespace
