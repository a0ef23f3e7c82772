#include "framework/visuals/FocusAnimation.h"
#include "VisualsTestScene.h"
#include "framework/tutorial/CameraHighlightController.h"
#include "framework/ui/IGamePanelController.h"
#include "framework/ui/SceneCache.h"

#include <gtest/gtest.h>

using tf::engine::Vec3;
namespace Utils = tf::Utils;

namespace {

class FakePanel : public tf::IGamePanelController {
public:
    bool GetHideBanner() const override { return false; }
    void SetHideBanner(bool) override {}
    void Display() override { tf::SceneCache::Instance().AddActivePanel(this); }
    void Close() override { tf::SceneCache::Instance().RemoveActivePanel(this); }
    bool IsOpen() const override { return false; }
};

constexpr Vec3 kHome{100, 200, 0};
constexpr Vec3 kCentre{270, 480, 0};

class FocusAnimationTest : public tf::testing::VisualsTestScene {
protected:
    FocusAnimationTest() : element(Element("Reward", {kHome.x, kHome.y})) {
        highlight =
            tf::engine::GameObject::Create("highlight")->AddComponent<tf::CameraHighlightController>();
    }
    void Focus() {
        Utils::FocusAnimateUI(&element, [this] { ++callbacks; });
    }
    bool InputOn() const { return events->IsEnabled() && !controller->disableInputs; }
    static void ExpectNear(Vec3 a, Vec3 b, float tolerance) {
        EXPECT_LT(Vec3::Distance(a, b), tolerance) << a.x << "," << a.y << " vs " << b.x << "," << b.y;
    }

    tf::engine::Transform& element;
    tf::CameraHighlightController* highlight = nullptr;
    int callbacks = 0;
};

TEST_F(FocusAnimationTest, ElementVisitsTheCentreAtTwiceItsSizeWithInputOffAndComesBack) {
    Focus();
    Seconds(0.9f);
    EXPECT_EQ(element.Position(), kHome);
    EXPECT_FALSE(highlight->AreThereBlockers());
    EXPECT_TRUE(InputOn());

    Seconds(0.2f); // a second of quiet has passed
    EXPECT_TRUE(highlight->AreThereBlockers());
    EXPECT_FALSE(InputOn());

    Seconds(0.5f);
    ExpectNear(element.Position(), kCentre, 0.5f);
    EXPECT_NEAR(element.LocalScale().x, 2, 0.01f);
    Seconds(1.8f); // held for two seconds
    ExpectNear(element.Position(), kCentre, 0.5f);
    EXPECT_EQ(callbacks, 0);

    Seconds(0.8f);
    ExpectNear(element.Position(), kHome, 0.01f);
    EXPECT_NEAR(element.LocalScale().x, 1, 0.001f);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(highlight->AreThereBlockers());
    EXPECT_TRUE(InputOn());
    Seconds(3);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(FocusAnimationTest, NothingHappensWithoutAnElementOrAHighlight) {
    Utils::FocusAnimateUI(nullptr, [this] { ++callbacks; });
    Seconds(5);
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(highlight->AreThereBlockers());

    tf::engine::Destroy(&highlight->GetGameObject());
    engine->Step();
    Focus();
    Seconds(5);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(element.Position(), kHome);
    EXPECT_TRUE(InputOn());
}

TEST_F(FocusAnimationTest, BusyFramesDoNotCountTowardsTheQuietSecond) {
    struct Case {
        const char* busy;
        float quietFirst; // before the screen gets busy
        float busyFor;
    };
    const Case cases[] = {
        {"panel", 0, 2}, {"highlight", 0, 2}, {"panel", 0.5f, 1}, {"highlight", 0.6f, 1.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.busy << " after " << c.quietFirst << " s for " << c.busyFor);
        FakePanel panel;
        Focus();
        Seconds(c.quietFirst);
        std::string busy = c.busy;
        if (busy == "panel") panel.Display();
        const int otherAnimation = 0;
        if (busy == "highlight") highlight->AddBlocker(&otherAnimation);
        Seconds(c.busyFor);
        ExpectNear(element.Position(), kHome, 1e-3f);
        panel.Close();
        highlight->RemoveBlocker(&otherAnimation);

        float rest = 1 - c.quietFirst;
        Seconds(rest - 0.1f);
        EXPECT_FALSE(highlight->AreThereBlockers()) << "too early";
        Seconds(0.2f);
        EXPECT_TRUE(highlight->AreThereBlockers()) << "started";
        Seconds(3.2f);
    }
    EXPECT_EQ(callbacks, 4);
}

TEST_F(FocusAnimationTest, ElementDyingOnTheWayGivesTheInputBackWithoutCallingBack) {
    Focus();
    Seconds(1.3f);
    ASSERT_FALSE(InputOn());
    tf::engine::Destroy(&element.GetGameObject());
    Seconds(3);
    EXPECT_TRUE(InputOn());
    EXPECT_FALSE(highlight->AreThereBlockers());
    EXPECT_EQ(callbacks, 0);
}

} // namespace
