#include "app/Autoplay.h"
#include "app/CombatSceneBuilder.h"
#include "app/Game.h"
#include "app/GameServices.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/platform/headless/NullAudioOutput.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/storage/ScratchFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/visuals/IconController.h"
#include "framework/visuals/Icons.h"
#include "game/effects/EffectTemplates.h"
#include "game/input/ReadyButtonController.h"
#include "game/overlays/StarSparkle.h"
#include "tests/app/AppTestRuns.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace tf::app {
namespace {

// One headless match played by the bot through the scene the game builds. What the player would hear
// is what the null output was given to sound; what they would see is what the effect pool made and
// played.
class MatchSoundsAndEffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::StartOverAsAFreshProcess();
        engine = std::make_unique<engine::Engine>(
            std::make_unique<engine::HeadlessBackend>(),
            engine::EngineConfig{
                .seed = 1, .dataDir = folder.path, .resourcesDir = TICKFORGE_TEST_RESOURCES});
        InstallGameServices(*engine);
        RegisterScenes(*engine);
        Autoplay bot(*engine, 1);
        // The bot ends in the menu, so what the combat showed is read while it is still open.
        while (!engine->QuitRequested()) {
            engine->Step();
            if (engine->scenes.ActiveSceneName() != kCombatScene) continue;
            effects = Effects();
            sparkles = engine->world.FindObjectsOfType<StarSparkle>(true).size();
        }
        ASSERT_TRUE(bot.AllFinished());
    }
    void TearDown() override {
        engine.reset();
        testing::StartOverAsAFreshProcess();
    }

    int Started(const std::vector<std::string>& clips) {
        auto& output = testing::NullOutput(*engine);
        int started = 0;
        for (const auto& clip : clips)
            started += output.StartCount(clip);
        return started;
    }
    // Effects of each template the pool made, and how many of them played.
    std::map<std::string, std::pair<int, int>> Effects() {
        std::map<std::string, std::pair<int, int>> made;
        for (auto* emitter : engine->world.FindObjectsOfType<engine::ParticleEmitter>(true)) {
            auto& [count, played] = made[emitter->GetGameObject().Name()];
            ++count;
            played += emitter->PlayTime() > -1;
        }
        return made;
    }

    engine::ScratchFolder folder;
    std::unique_ptr<engine::Engine> engine;
    std::map<std::string, std::pair<int, int>> effects; // at the combat's last frame
    size_t sparkles = 0;
};

TEST_F(MatchSoundsAndEffectsTest, LandingsHitsDeathsMergesStarsAndTheMusicSoundAndShow) {
    struct Expected {
        const char* event;
        std::vector<std::string> clips; // the synthesised clips of its sound id
        const char* effect;             // the template of its pooled effect; empty for none
    };
    const Expected expected[] = {
        {"landing", {"bloop_1", "bloop_2", "bloop_3"}, EffectTemplates::LandingId},
        {"hit", {"thud"}, EffectTemplates::HitId},
        {"death", {"poof"}, EffectTemplates::DeathId},
        {"merge", {"success"}, EffectTemplates::MergeId},
        {"star", {"sparkle"}, ""},
        {"ready button", {"click"}, ""},
        {"music", {"music_combat"}, ""},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.event);
        EXPECT_GT(Started(e.clips), 0) << "no sound started";
        if (*e.effect) {
            auto [count, played] = effects[e.effect];
            EXPECT_GT(count, 0) << "no effect made";
            EXPECT_EQ(played, count) << "every effect made was played";
        }
    }
    EXPECT_GT(sparkles, 0u) << "no star sparkle";
    EXPECT_LT(effects[EffectTemplates::HitId].first, Started({"thud"}))
        << "hit effects are pooled, not made one per hit";
}

// The ready button's cogs scatter from it as icons of the game's own picture, each popping as it goes.
TEST(ReadyButtonBurstTest, PressingReadyBurstsFiveCogIconsThatPopAway) {
    testing::HeadlessGame game;
    engine::Engine& engine = *game.engine;
    engine.scenes.LoadScene(kCombatScene);
    ReadyButtonController* ready = nullptr;
    for (int frame = 0; frame < 600 && !ready; ++frame) {
        engine.Step();
        auto* found = engine.world.FindObjectOfType<ReadyButtonController>();
        if (found && found->Button && found->Button->GetGameObject().ActiveInHierarchy()) ready = found;
    }
    ASSERT_NE(ready, nullptr) << "the player's turn never came";
    auto& output = game.Audio();
    auto pops = [&] {
        return output.StartCount("pop_1") + output.StartCount("pop_2") + output.StartCount("pop_3");
    };
    int popsBefore = pops();

    ready->Button->onClick.Raise();
    engine.Step();
    auto icons = engine.world.FindObjectsOfType<IconController>();
    ASSERT_EQ(icons.size(), 5u);
    ASSERT_NE(Utils::GetIcon("icon_gear"), nullptr);
    for (IconController* icon : icons)
        EXPECT_EQ(icon->Icon->sprite, Utils::GetIcon("icon_gear"));
    engine.Step(90);
    EXPECT_TRUE(engine.world.FindObjectsOfType<IconController>().empty());
    EXPECT_EQ(pops() - popsBefore, 5);
}

} // namespace
} // namespace tf::app
