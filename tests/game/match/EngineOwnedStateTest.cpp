#include "engine/core/GameObject.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/runtime/Engine.h"
#include "framework/contextui/FloatingText.h"
#include "framework/tutorial/CameraHighlightController.h"
#include "game/match/CombatScene.h"
#include "game/match/MatchPauseLink.h"
#include "game/match/MatchSounds.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace tf {
namespace {

// A combat scene that nobody takes down, as one left behind by a test that failed half-way.
struct LeftBehindScene final : CombatScene {
    bool IsCombatActive() const override { return true; }
    bool IsSuddenDeathActive() const override { return false; }
    bool IsOverlayActive(bool) const override { return true; }
    bool IsPanelOpen() const override { return false; }
    void SpawnUnit(const std::string&, User, engine::Vec3, int, float) override {}
};

// What one run of the game leaves in its state must not reach the next engine: each case leaves
// something behind in a first engine and asks a second one whether it is still there.
TEST(EngineOwnedStateTest, NothingLeftInOneEngineReachesTheNext) {
    std::unique_ptr<LeftBehindScene> scene;
    static const int blocker = 0;
    struct Case {
        const char* name;
        std::function<void()> leave;
        std::function<bool()> stillThere;
    };
    const Case cases[] = {
        {"a sound played", [] { MatchSounds::Play("UnitSpawn"); },
         [] { return !MatchSounds::Played().empty(); }},
        {"a camera blocker",
         [] {
             engine::GameObject::Create("highlight")
                 ->AddComponent<CameraHighlightController>()
                 ->AddBlocker(&blocker);
         },
         [] { return CameraHighlightController::IsSceneBlocked(); }},
        {"an overlay query", [] { MatchPauseLink::SetOverlayQuery([](bool) { return true; }); },
         [] { return MatchPauseLink::IsThereOverlayActive(false); }},
        {"a floating text", [] { Utils::DisplayFloatingText("+5", {}, "cogs"); },
         [] { return !Utils::FloatingTextRequests().empty(); }},
        {"a live combat scene", [&] { scene = std::make_unique<LeftBehindScene>(); },
         [] { return CombatScene::Current() != nullptr; }},
    };
    for (const Case& c : cases) {
        std::optional<engine::Engine> first(std::in_place, std::make_unique<engine::HeadlessBackend>());
        c.leave();
        ASSERT_TRUE(c.stillThere()) << c.name << " is seen by the engine that has it";
        first.reset();
        engine::Engine second{std::make_unique<engine::HeadlessBackend>()};
        EXPECT_FALSE(c.stillThere()) << c.name;
    }
}

} // namespace
} // namespace tf
