#include "framework/visuals/IconBurst.h"
#include "VisualsTestScene.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/visuals/Icons.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using tf::IconController;
using tf::engine::GameObject;
using tf::engine::HapticImpulse;
using tf::engine::Haptics;
using tf::engine::Log;
using tf::engine::Ref;
using tf::engine::Vec3;
namespace Utils = tf::Utils;

namespace {

constexpr Vec3 kOrigin{270, 480, 0};

class IconBurstTest : public tf::testing::VisualsTestScene {
protected:
    IconBurstTest() {
        coin = std::make_shared<tf::engine::Picture>(4, 4);
        Utils::SetIconFallback(
            [this](const std::string& name) { return name == "sc_icon" ? coin : nullptr; });
    }
    ~IconBurstTest() override { Utils::SetIconFallback(nullptr); }

    std::vector<IconController*> Icons() const { return engine->world.FindObjectsOfType<IconController>(); }
    int PopsPlaying() const {
        int pops = 0;
        for (auto* source : engine->world.FindObjectsOfType<tf::engine::AudioSource>(true))
            pops += source->IsPlaying() && source->clip && source->clip->Name() == "pop";
        return pops;
    }
    static float Distance(const IconController* icon) {
        return Vec3::Distance(icon->GetTransform().Position(), kOrigin);
    }

    tf::engine::PicturePtr coin;
};

TEST_F(IconBurstTest, IconsStartAtThePointOnTopOfTheParentWithPictureAndCaption) {
    tf::engine::Transform& wallet = Element("Wallet", {100, 100});
    Element("Label", {0, 0}).SetParent(&wallet, false);
    for (std::string caption : {"+5", ""}) {
        SCOPED_TRACE(caption);
        size_t before = wallet.ChildCount();
        Utils::BurstIcons("sc_icon", kOrigin, &wallet, nullptr, 3, 0.5f, 1.5f, caption);
        ASSERT_EQ(wallet.ChildCount(), before + 3);
        EXPECT_EQ(wallet.GetChild(0)->GetGameObject().Name(), "Label");
        for (size_t i = before; i < wallet.ChildCount(); ++i) {
            auto* icon = wallet.GetChild(i)->GetGameObject().GetComponent<IconController>();
            ASSERT_NE(icon, nullptr);
            EXPECT_EQ(icon->GetTransform().Position(), kOrigin);
            EXPECT_EQ(icon->GetTransform().LocalScale(), Vec3(1.5f, 1.5f, 1.5f));
            EXPECT_EQ(icon->Icon->sprite, coin);
            EXPECT_EQ(icon->Highlight->ActiveSelf(), !caption.empty());
            EXPECT_EQ(icon->HighlightText->text, caption);
        }
    }
}

TEST_F(IconBurstTest, IconsScatterOneAfterAnotherToAFifthOrTenthOfTheScreenWidth) {
    Utils::BurstIcons("sc_icon", kOrigin, &Element("Parent", {0, 0}), nullptr, 5, 0.5f, 1);
    auto icons = Icons();
    ASSERT_EQ(icons.size(), 5u);
    engine->Step();
    EXPECT_GT(Distance(icons.front()), 0);
    EXPECT_EQ(Distance(icons.back()), 0) << "the fifth waits 0.2 s";
    Seconds(0.2f + 0.5f);
    // Without a target they stay where they scattered while they shrink.
    std::vector<Vec3> ends;
    for (auto* icon : icons) {
        EXPECT_GE(Distance(icon), kScreen.x / 10 - 0.01f);
        EXPECT_LE(Distance(icon), kScreen.x / 5 + 0.01f);
        ends.push_back(icon->GetTransform().Position());
    }
    EXPECT_NE(ends[0], ends[1]);
}

TEST_F(IconBurstTest, EveryIconPopsAndGoesWithAPulseOnlyForSmallBurstsToATarget) {
    struct Case {
        int count;
        bool target;
        bool targetDies;
        int pulses;
    };
    const Case cases[] = {
        {5, true, false, 5},  {19, true, false, 19}, {20, true, false, 0},
        {25, true, false, 0}, {5, false, false, 0},  {5, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.count << " target " << c.target << " dies " << c.targetDies);
        int lightBefore = Haptics::PulseCount(HapticImpulse::Light), allBefore = Haptics::PulseCount();
        tf::engine::Transform& target = Element("Target", {400, 900});
        Ref<GameObject> targetObject = &target.GetGameObject();
        Utils::BurstIcons("sc_icon", kOrigin, &canvas->GetTransform(), c.target ? &target : nullptr, c.count,
                          0.5f, 1);
        if (c.targetDies) tf::engine::Destroy(targetObject.Get());
        EXPECT_EQ(Icons().size(), size_t(c.count));
        Seconds((c.count - 1) * 0.05f + 0.5f + 0.5f + 0.1f);
        EXPECT_TRUE(Icons().empty());
        EXPECT_EQ(Haptics::PulseCount(HapticImpulse::Light) - lightBefore, c.pulses);
        EXPECT_EQ(Haptics::PulseCount() - allBefore, c.pulses);
        EXPECT_EQ(PopsPlaying(), c.count);
        Seconds(10); // the pops end
        if (targetObject) tf::engine::Destroy(targetObject.Get());
    }
}

TEST_F(IconBurstTest, IconsShrinkIntoTheTarget) {
    tf::engine::Transform& target = Element("Target", {400, 900});
    Utils::BurstIcons("sc_icon", kOrigin, &canvas->GetTransform(), &target, 3, 0.5f, 1);
    std::map<IconController*, Ref<IconController>> icons;
    for (auto* icon : Icons())
        icons[icon] = icon;
    std::map<IconController*, Vec3> lastPosition, lastScale;
    for (int frame = 0; frame < 120; ++frame) {
        engine->Step();
        for (auto& [raw, ref] : icons)
            if (ref) {
                lastPosition[raw] = ref->GetTransform().Position();
                lastScale[raw] = ref->GetTransform().LocalScale();
            }
    }
    ASSERT_EQ(lastPosition.size(), 3u);
    for (auto& [raw, ref] : icons) {
        EXPECT_FALSE(ref);
        EXPECT_LT(Vec3::Distance(lastPosition[raw], target.Position()), 2.0f);
        EXPECT_LT(lastScale[raw].x, 0.45f); // a frame before its end on the way to 0.3
    }
}

TEST_F(IconBurstTest, TemplateWithoutIconControllerGivesNoIcons) {
    engine->templates.Register(IconController::kTemplateId, [] { return GameObject::Create("plain"); });
    Utils::BurstIcons("sc_icon", kOrigin, &canvas->GetTransform(), nullptr, 3, 0.5f, 1);
    engine->Step();
    EXPECT_EQ(engine->world.Find("plain"), nullptr);
    EXPECT_TRUE(Log::WasLogged("has no IconController", spdlog::level::err));
}

TEST_F(IconBurstTest, FromWorldStartsAtTheCameraScreenPointAndNeedsTheController) {
    Utils::BurstIconsFromWorld("sc_icon", {2, 3, 0}, &canvas->GetTransform(), nullptr, 2, 0.5f, 1);
    auto icons = Icons();
    ASSERT_EQ(icons.size(), 2u);
    for (auto* icon : icons)
        EXPECT_EQ(icon->GetTransform().Position(), Vec3(270 + 2 * 48, 480 + 3 * 48, 0));
    Seconds(1.2f);

    tf::engine::Destroy(controller);
    engine->Step();
    Utils::BurstIconsFromWorld("sc_icon", {2, 3, 0}, &canvas->GetTransform(), nullptr, 2, 0.5f, 1);
    EXPECT_TRUE(Icons().empty());
}

} // namespace
