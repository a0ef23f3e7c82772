#pragma once

#include "game/combat/CombatTestScene.h"

#include "engine/sdk/Haptics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "framework/core/ScriptableInstance.h"
#include "framework/core/VFXConfig.h"
#include "framework/ui/IGamePanelController.h"
#include "framework/ui/UIBuilder.h"
#include "game/hud/MatchInterface.h"
#include "game/overlays/MatchOverlays.h"

#include <cmath>
#include <functional>
#include <limits>

namespace tf::testing {

// A result screen that counts how often the match opens it.
class CountingPanel : public engine::Component, public IGamePanelController {
public:
    int displays = 0;

    bool GetHideBanner() const override { return false; }
    void SetHideBanner(bool) override {}
    void Display() override { ++displays; }
    void Close() override {}
    bool IsOpen() const override { return displays > 0; }
};

// The combat scene with its in-match interface as the app builds it, two turns a side per round.
// Frames last 0.02 s, so 50 frames are a second.
class OverlayTestScene : public CombatTestScene {
protected:
    static constexpr int kKill = std::numeric_limits<int>::max();
    static constexpr int kTurns = 2;

    OverlayTestScene() { GameConfig::Get().TurnsPerArena = {kTurns}; }

    void BuildMatchScene() {
        std::vector<const UnitData*> records;
        for (auto& [id, unit] : GameData::Get().UnitData)
            records.push_back(&unit);
        UnitTemplates::Register(engine.templates, records);
        WallTemplates::Register(engine.templates);
        RegisterMatchInterface(engine.templates);
        auto effects = std::make_shared<VFXConfig>();
        effects->map = {{"StarVFX", {"star_vfx"}}};
        engine::GameObject::Create("registry")
            ->AddComponent<ScriptableInstance>(std::vector<std::shared_ptr<ConfigAsset>>{effects});
        auto* eye = engine::GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->GetTransform().SetPosition({0, 0, -10});
        camera = eye->AddComponent<engine::Camera>();
        camera->orthographicSize = 25;
        engine::Canvas* canvas = UIBuilder::RootCanvas();
        {
            engine::World::Batch batch(engine.world);
            auto* enemyHalf = engine::GameObject::Create("EnemyScene");
            auto* playerHalf = engine::GameObject::Create("PlayerScene");
            opponentWall = Wall(User::Opponent, *enemyHalf, kWallY);
            playerWall = Wall(User::Player, *playerHalf, -kWallY);
            scene = engine::GameObject::Create("CombatMatchSceneController")
                        ->AddComponent<CombatMatchSceneController>();
            scene->EnemyScene = enemyHalf;
            scene->PlayerScene = playerHalf;
            scene->OpponentWall = opponentWall;
            scene->PlayerWall = playerWall;
            ui = BuildMatchInterface(*canvas);
            victory = engine::GameObject::Create("VictoryScreen")->AddComponent<CountingPanel>();
            defeat = engine::GameObject::Create("DefeatScreen")->AddComponent<CountingPanel>();
            ui.Overlays->VictoryScreen = victory;
            ui.Overlays->DefeatScreen = defeat;
        }
        overlays = ui.Overlays;
        engine.Step(1);
    }

    static int Frames(float seconds) { return static_cast<int>(std::lround(seconds / kFrame)); }
    void Wait(float seconds) { engine.Step(Frames(seconds)); }
    // Steps while the condition holds, at most a minute of frames.
    void StepWhile(const std::function<bool()>& condition) {
        for (int i = 0; i < Frames(60) && condition(); ++i)
            engine.Step();
        ASSERT_FALSE(condition()) << "still waiting after a minute";
    }

    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object && object->ActiveInHierarchy();
    }
    static int LitStars(const std::vector<engine::Ref<engine::GameObject>>& stars) {
        int lit = 0;
        for (auto& star : stars)
            lit += Shown(star);
        return lit;
    }
    bool InputOn() const { return engine::EventSystem::Current()->IsEnabled(); }

    // Until the side on turn may act: the overlays before its turn banner have run out and the banner
    // is up (a frame after them).
    void WaitForTurn() {
        StepWhile([this] { return overlays->IsThereOverlayActive(true); });
        engine.Step();
    }
    // Ends every turn of the round once the first may be played.
    void PlayBoardPhase() {
        WaitForTurn();
        for (int i = 0; i < 2 * kTurns; ++i)
            Match().EndTurn(Match().TurnActiveUser);
    }
    // Plays a round up to the hit that fells the loser's wall and returns right after it. A deciding
    // round gives the winner enough round wins just before the hit.
    void PlayToDecision(User winner, bool deciding = false) {
        PlayBoardPhase();
        StepWhile([this] { return overlays->IsThereOverlayActive(false); });
        if (deciding) Match().ForceWin(winner);
        WallHP(winner == User::Player ? User::Opponent : User::Player).Hit(kKill, nullptr);
    }

    MatchInterface ui;
    MatchOverlays* overlays = nullptr;
    CountingPanel* victory = nullptr;
    CountingPanel* defeat = nullptr;
};

} // namespace tf::testing
