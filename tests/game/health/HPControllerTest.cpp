/*
 * Drives a controller of hit points through hits, heals, a changed maximum, regeneration,
 * destruction and a scene change, and checks both the numbers and the notifications that come out.
 * Make builds a target and Listen turns its events into strings in a shared log; Take hands that
 * log over and empties it, so an expectation covers what happened since the last Take. Time moves
 * only through engine.Step, while sounds and floating texts are read back from what MatchSounds
 * and Utils recorded.
 */
#include "game/health/HPController.h"

#include "game/combat/OpenPanel.h"

#include "engine/core/GameObject.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "framework/camera/CameraController.h"
#include "framework/contextui/FloatingText.h"
#include "framework/core/Singleton.h"
#include "framework/visuals/ColorOverlayFlasher.h"
#include "game/match/MatchSounds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tf {
namespace {

using engine::GameObject;
using engine::Vec3;

// Hit points on a bare object in front of a camera, with every notification written down.
class HPControllerTest : public ::testing::Test {
protected:
    // Seconds per frame, so 50 frames make a second. The step counts in the tests depend on it: 20
    // frames are 0.4 s and 490 are 9.8 s.
    static constexpr double kFrame = 0.02;

    HPControllerTest() {
        Singletons::ResetAllForTests();
        auto* eye = GameObject::Create("Main Camera");
        eye->GetTransform().SetPosition({0, 0, -10});
        eye->AddComponent<engine::Camera>()->orthographicSize = 10;
        eye->AddComponent<CameraController>();
        // Past the first half second of the scene, so the first hit may show its effect.
        engine.Step(30);
    }
    // The body runs before the members are destroyed, so the singletons are reset while the engine
    // still exists.
    ~HPControllerTest() override { Singletons::ResetAllForTests(); }

    // Returns a target that is already awake: the inner braces end the batch before Listen
    // attaches the log, so nothing raised while waking is recorded. HP must be set inside the
    // batch, because the current value starts from it.
    HPController& Make(int hp, Vec3 at = {}, const std::string& tag = "defenders") {
        HPController* controller;
        {
            // Set up whole before it wakes, as a template is.
            engine::World::Batch batch(engine.world);
            auto* object = GameObject::Create("target");
            object->GetTransform().SetPosition(at);
            object->AddComponent<engine::SpriteRenderer>();
            controller = object->AddComponent<HPController>();
            controller->HP = hp;
            controller->TeamTag = tag;
            controller->OnHitSFX = "unit_hit";
            controller->OnDeathSFX = "unit_death";
        }
        Listen(*controller);
        return *controller;
    }
    void Listen(HPController& hp) {
        hp.onBeingHit.Add([this](HPController&, int damage, GameObject*) {
            log.push_back("hit " + std::to_string(damage));
        });
        hp.onDeathDelegate.Add([this](HPController&, bool fromDestroy) {
            log.push_back(fromDestroy ? "death (destroyed)" : "death");
        });
        hp.onReviveDelegate.Add([this](HPController&) { log.push_back("revive"); });
        hp.onHealFull.Add([this](HPController&) { log.push_back("heal full"); });
        hp.OnDeath.Add([this] { log.push_back("OnDeath"); });
    }
    // Moves the entries out and leaves an empty log, which is also how tests discard the events of
    // their preparation.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
    static bool Listed(HPController& hp, const std::string& tag) {
        for (auto& ref : HPController::HPControllers()[tag])
            if (ref.Get() == &hp) return true;
        return false;
    }

    // Declared before the engine and so destroyed after it: a listener called while the engine
    // shuts down still has a log to write to.
    std::vector<std::string> log;
    engine::Engine engine{std::make_unique<engine::HeadlessBackend>(kFrame)};
};

TEST_F(HPControllerTest, SurvivedHitIsReportedWithItsDamageAndSource) {
    HPController& hp = Make(25);
    GameObject* hitSource = nullptr;
    hp.onBeingHit.Add([&](HPController&, int, GameObject* source) { hitSource = source; });
    GameObject* attacker = GameObject::Create("attacker");
    hp.Hit(10, attacker);
    EXPECT_EQ(hp.GetCurrentHP(), 15);
    EXPECT_EQ(hitSource, attacker);
    EXPECT_EQ(Take(), (std::vector<std::string>{"hit 10"}));
}

// 30 damage on 25 hit points ends at 0, not -5. A fatal hit raises the two death events in place
// of the hit event, and takes the object off its team's list.
TEST_F(HPControllerTest, FatalHitKillsAtZeroWithoutAHitNotification) {
    HPController& hp = Make(25);
    ASSERT_TRUE(Listed(hp, "defenders"));
    hp.Hit(30, nullptr);
    EXPECT_TRUE(hp.IsDead());
    EXPECT_EQ(hp.GetCurrentHP(), 0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"OnDeath", "death"}));
    EXPECT_FALSE(Listed(hp, "defenders"));
    EXPECT_EQ(MatchSounds::PlayedCount("unit_death"), 1);
}

TEST_F(HPControllerTest, DeadObjectIgnoresHitsHealsAndRegeneration) {
    HPController& hp = Make(25);
    hp.RegenerateHP = true;
    hp.Hit(25, nullptr);
    Take();
    hp.Hit(5, nullptr);
    hp.Heal(10);
    // 700 frames are 14 s, while a living object would begin to regenerate after 10.
    engine.Step(700); // well past the quiet time before regeneration
    EXPECT_EQ(hp.GetCurrentHP(), 0);
    EXPECT_TRUE(Take().empty());
}

TEST_F(HPControllerTest, HealFullRevivesADeadObjectAtFullHitPoints) {
    HPController& hp = Make(100);
    hp.Hit(150, nullptr);
    Take();
    hp.HealFull();
    EXPECT_FALSE(hp.IsDead());
    EXPECT_EQ(hp.GetCurrentHP(), 100);
    EXPECT_EQ(Take(), (std::vector<std::string>{"revive", "heal full"}));
    EXPECT_TRUE(Listed(hp, "defenders"));

    hp.Hit(40, nullptr);
    Take();
    hp.HealFull();
    EXPECT_EQ(hp.GetCurrentHP(), 100);
    EXPECT_EQ(Take(), (std::vector<std::string>{"heal full"}));
}

TEST_F(HPControllerTest, HealStopsAtTheMaximum) {
    HPController& hp = Make(100);
    hp.Hit(30, nullptr);
    hp.Heal(20);
    EXPECT_EQ(hp.GetCurrentHP(), 90);
    hp.Heal(20);
    EXPECT_EQ(hp.GetCurrentHP(), 100);
}

// The maximum always becomes newHP, and the HP field changes only with overrideBaseline. Without
// overrideCurrent, 80 of 100 stays 80 under a maximum of 120 but is cut to 60 under one of 60,
// while an unhurt 100 rises to 120.
TEST_F(HPControllerTest, OverrideHPFollowsTheCurrentValueOnlyWhereAsked) {
    struct Case {
        int damage; // from 100 of 100
        int newHP;
        bool overrideCurrent, overrideBaseline;
        int current, maximum, baseline;
    };
    const Case cases[] = {
        {20, 120, false, false, 80, 120, 100}, // wounded: keeps its hit points
        {0, 120, false, false, 120, 120, 100}, // at full health: follows
        {20, 60, false, false, 60, 60, 100},   // a lower maximum cuts it
        {20, 120, true, true, 120, 120, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "damage " << c.damage << ", new " << c.newHP);
        HPController& hp = Make(100);
        if (c.damage) hp.Hit(c.damage, nullptr);
        hp.OverrideHP(c.newHP, c.overrideCurrent, c.overrideBaseline);
        EXPECT_EQ(hp.GetCurrentHP(), c.current);
        EXPECT_EQ(hp.GetCurrentMaxHP(), c.maximum);
        EXPECT_EQ(hp.HP, c.baseline);
    }
}

// Destroying a living object counts as its death, with the flag set to tell it from a kill. One
// that was killed first has already reported and stays quiet.
TEST_F(HPControllerTest, DestroyedAliveReportsDeathFromDestroyOnce) {
    HPController& alive = Make(50);
    engine::Destroy(&alive.GetGameObject());
    engine.Step(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"OnDeath", "death (destroyed)"}));

    HPController& dead = Make(50);
    dead.Hit(50, nullptr);
    Take();
    engine::Destroy(&dead.GetGameObject());
    engine.Step(1);
    EXPECT_TRUE(Take().empty());
}

TEST_F(HPControllerTest, SceneChangeTakesLivingObjectsWithoutDeaths) {
    engine.scenes.Register("next", [] {});
    HPController& hp = Make(50);
    // The Ref turns empty when its object goes, which proves that the empty log comes from a real
    // removal.
    engine::Ref<HPController> held = &hp;
    engine.scenes.LoadScene("next");
    engine.Step(1);
    ASSERT_FALSE(held);
    EXPECT_TRUE(Take().empty());
}

TEST_F(HPControllerTest, DestroyIfDeadRemovesTheObjectAtTheEndOfTheFrame) {
    HPController& hp = Make(10);
    hp.DestroyIfDead = true;
    engine::Ref<GameObject> object = &hp.GetGameObject();
    hp.Hit(10, nullptr);
    EXPECT_TRUE(object);
    engine.Step(1);
    EXPECT_FALSE(object);
    EXPECT_EQ(Take(), (std::vector<std::string>{"OnDeath", "death"}));
}

// The wait runs from the last effect shown, not from the last hit: the silent hit at 0.4 s does
// not restart it, so the one at 0.52 s sounds. The second target stands far outside the view,
// where even its fatal hit leaves no sound or text.
TEST_F(HPControllerTest, HitEffectsWaitHalfASecondAndNeedTheObjectInView) {
    HPController& seen = Make(1000);
    seen.Hit(1, nullptr);
    engine.Step(20); // 0.4 s
    seen.Hit(1, nullptr);
    EXPECT_EQ(MatchSounds::PlayedCount("unit_hit"), 1);
    engine.Step(6); // 0.52 s after the first
    seen.Hit(1, nullptr);
    EXPECT_EQ(MatchSounds::PlayedCount("unit_hit"), 2);

    MatchSounds::ClearPlayed();
    HPController& hidden = Make(1000, {100, 0, 0});
    hidden.ShowDamageTextOnHit = true;
    hidden.Hit(1, nullptr);
    hidden.Hit(1000, nullptr);
    EXPECT_TRUE(MatchSounds::Played().empty());
    EXPECT_TRUE(Utils::FloatingTextRequests().empty());
}

// Both hits land in the same frame and both get a text, so the half-second wait for the hit sound
// does not apply here.
TEST_F(HPControllerTest, DamageTextShowsEachHitInView) {
    HPController& hp = Make(100, {1, 2, 0});
    hp.ShowDamageTextOnHit = true;
    hp.Hit(7, nullptr);
    hp.Hit(12, nullptr);
    const auto& texts = Utils::FloatingTextRequests();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "7");
    EXPECT_EQ(texts[1].text, "12");
    EXPECT_EQ(texts[1].contextId, "floating_text");
    EXPECT_EQ(texts[1].worldPosition, (Vec3{1, 2, 0}));
}

TEST_F(HPControllerTest, DeathInViewWithAPanelOpenIsSilent) {
    testing::OpenPanel panel;
    panel.SetOpen(true);
    HPController& hp = Make(10);
    hp.Hit(10, nullptr);
    EXPECT_TRUE(hp.IsDead());
    EXPECT_EQ(MatchSounds::PlayedCount("unit_death"), 0);
}

TEST_F(HPControllerTest, FlashOnHitTintsTheSpritesAndDeathEndsTheFlash) {
    HPController& hp = Make(100);
    hp.FlashOnHit = true;
    auto* sprite = hp.GetComponent<engine::SpriteRenderer>();
    hp.Hit(10, nullptr);
    ASSERT_NE(hp.GetComponent<ColorOverlayFlasher>(), nullptr);
    ASSERT_NE(sprite->material, nullptr);
    EXPECT_FLOAT_EQ(sprite->material->overlayAmount, 1);
    engine.Step(13); // half the flash
    // 13 frames are 0.26 s of a 0.5 s fade: 1 - 0.26 / 0.5 = 0.48. One frame changes the amount by
    // 0.04, so the tolerance is narrower than a single frame.
    EXPECT_NEAR(sprite->material->overlayAmount, 0.48f, 0.03f);

    hp.Hit(100, nullptr);
    EXPECT_EQ(sprite->material, nullptr) << "the sprite's own material is back";
}

TEST_F(HPControllerTest, RegenerationStartsTenQuietSecondsAfterTheLastHit) {
    HPController& hp = Make(100);
    hp.RegenerateHP = true;
    hp.Hit(60, nullptr);
    engine.Step(490); // 9.8 s
    EXPECT_EQ(hp.GetCurrentHP(), 40);
    // Brings the time to 11 s, about one second into the regeneration. 30 per second is 0.6 per
    // frame, which the minimum lifts to 1, so some 50 points may return and 40 grows to about 90,
    // still short of 100.
    engine.Step(60); // 30 per second, at least one per frame
    EXPECT_GT(hp.GetCurrentHP(), 40);
    EXPECT_LT(hp.GetCurrentHP(), 100);
    engine.Step(200);
    EXPECT_EQ(hp.GetCurrentHP(), 100);
}

} // namespace
} // namespace tf
