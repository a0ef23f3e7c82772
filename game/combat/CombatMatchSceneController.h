#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"
#include "framework/core/SceneSingleton.h"
#include "framework/tutorial/CameraBlocker.h"
#include "game/config/User.h"
#include "game/match/CombatScene.h"
#include "game/units/UnitRegistry.h"

#include <string>
#include <vector>

namespace tf::engine {
class GameObject;
}

namespace tf {

class HPController;
class UnitBaseAI;
class WallController;

// The driver of the combat scene: it starts the match, moves the camera and the two halves of the scene
// between the board view and the combat view, runs the sudden-death timer, creates the units the
// spawner gears order and keeps each side's fighting units, and decides each combat exactly once.
class CombatMatchSceneController : public SceneSingleton<CombatMatchSceneController>, public CombatScene {
public:
    using OnSuddenDeath = engine::Event<>;
    using OnUnitLanded = engine::Event<UnitBaseAI&>;

    static constexpr float kViewTime = 0.5f;
    static constexpr float kSceneDelay = 0.2f;    // the halves follow the camera
    static constexpr float kWallFadeDelay = 0.1f; // walls appear once the zoom is under way
    static constexpr float kFlightTime = 0.5f;
    static constexpr size_t kLoudSpawnLimit = 24; // beyond this many on a side, spawns are silent

    // Set in the scene.
    engine::Ref<engine::GameObject> EnemyScene;
    engine::Ref<engine::GameObject> PlayerScene;
    engine::Ref<WallController> OpponentWall;
    engine::Ref<WallController> PlayerWall;

    // Once per combat, on the frame the timer crosses zero.
    OnSuddenDeath onSuddenDeath;
    // A unit reached the field and joined its side.
    OnUnitLanded onUnitLanded;
    bool CombatActive = false;
    // Negative once sudden death has begun.
    float SuddenDeathTimer = 0;

    bool IsSuddenDeathActive() const override { return CombatActive && SuddenDeathTimer < 0; }

    // The landed, fighting units of each side and the walls they attack.
    UnitRegistry& Units() const { return *units; }
    // Landed and in flight.
    int UnitCount(User user) const;
    // Ignored outside combat, and while the side has GameConfig.MaxUnitsPerSide units.
    void SpawnUnit(const std::string& Id, User user, engine::Vec3 fromPosition, int unitLevel,
                   float powerMult) override;

    void AnimateToCombat(float delay);
    void AnimateToGearScene(float delay);
    void OnRoundStart(bool bonus);
    void OnCombatStart();
    void OnOpponentHPDie(HPController& hpController, bool fromDestroy);
    void OnPlayerHPDie(HPController& hpController, bool fromDestroy);
    void OnUnitDeath(HPController& hpController, bool fromDestroy);

    bool IsCombatActive() const override { return CombatActive; }
    bool IsOverlayActive(bool ignoreHold) const override;
    bool IsPanelOpen() const override;

    void Start() override;
    void Update() override;

protected:
    void AwakeSingleton() override;

private:
    void Decide(User winner);
    void Land(UnitBaseAI& unit, engine::GameObject* trail);
    // The camera size and the halves' heights, v from 0 (from) to 1 (to).
    void SetZoom(float from, float to, float v);
    void SetHalves(engine::Vec2 enemyFromTo, engine::Vec2 playerFromTo, float v);
    void StopViewTweens();
    void FadeWalls(bool fadeout, float delay);
    // In sudden death nothing new is spawned: once the last step's orders have had time to land, a field
    // with no unit on it or on its way can never hit a wall again, so the round ends as when the last
    // units die.
    static constexpr float kEmptyFieldGrace = 2.0f;
    void DecideEmptyField();

    engine::Ref<UnitRegistry> units;
    std::vector<engine::Ref<UnitBaseAI>> unitsInFlight;

    engine::ScopedConnection roundStartConnection;
    engine::ScopedConnection combatStartConnection;
    engine::ScopedConnection opponentWallConnection;
    engine::ScopedConnection playerWallConnection;
    engine::TweenHandle zoomTween;
    engine::TweenHandle halvesTween;
    CameraBlocker viewBlocker; // while the view changes to the boards
};

} // namespace tf
