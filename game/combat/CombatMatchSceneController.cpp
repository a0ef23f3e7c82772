/*
 * Runs the combat side of a match: the switch between board view and combat view, the spawning and
 * landing of units, the sudden-death clock and the choice of a round's winner. Round and combat
 * starts arrive as events from the match controller, and CombatActive, set and cleared by them,
 * gates spawning, the clock and the deaths that can end a round. A spawned unit is tracked in
 * unitsInFlight until its flight ends, then Land hands it to the registry as a fighter. Wall
 * deaths, unit deaths and an empty field in sudden death all lead to Decide, which reports the
 * winner back to the match controller.
 */
#include "game/combat/CombatMatchSceneController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "framework/contextui/ContextUIController.h"
#include "framework/core/VFXConfig.h"
#include "game/arena/ArenaController.h"
#include "game/combat/WallController.h"
#include "game/config/GameConfig.h"
#include "game/config/UnitData.h"
#include "game/effects/EffectTemplates.h"
#include "game/health/HPController.h"
#include "game/match/CombatMatchController.h"
#include "game/match/MatchPauseLink.h"
#include "game/match/MatchSounds.h"
#include "game/units/UnitBaseAI.h"

#include <algorithm>

namespace tf {

using engine::GameObject;
using engine::Ref;
using engine::Tween;
using engine::Vec2;
using engine::Vec3;

namespace {

// Gives null for an unset or destroyed wall, so callers test one pointer instead of two.
HPController* WallHP(const Ref<WallController>& wall) {
    return wall ? wall->HPController() : nullptr;
}

} // namespace

// Subscribes here, before Start begins the match, so that round and combat events raised from
// StartMatch on find their handlers in place.
void CombatMatchSceneController::AwakeSingleton() {
    units = GetGameObject().AddComponent<UnitRegistry>();
    auto& match = CombatMatchController::Instance();
    roundStartConnection = match.onRoundStart.Add([this](bool bonus) { OnRoundStart(bonus); });
    combatStartConnection = match.onCombatStart.Add([this] { OnCombatStart(); });
}

void CombatMatchSceneController::Start() {
    // A wall missing from the scene gets no death handler, and its side then cannot lose by wall;
    // the match still starts.
    if (auto* hp = WallHP(OpponentWall))
        opponentWallConnection = hp->onDeathDelegate.Add(
            [this](HPController& wall, bool fromDestroy) { OnOpponentHPDie(wall, fromDestroy); });
    if (auto* hp = WallHP(PlayerWall))
        playerWallConnection = hp->onDeathDelegate.Add(
            [this](HPController& wall, bool fromDestroy) { OnPlayerHPDie(wall, fromDestroy); });
    // The registry is emptied and given its walls before StartMatch, the last step, so that a
    // round never begins with units or walls of an earlier setup.
    units->Clear();
    units->SetWall(User::Opponent, WallHP(OpponentWall));
    units->SetWall(User::Player, WallHP(PlayerWall));
    // The player always opens the first round.
    CombatMatchController::Instance().StartMatch(true, ArenaController::Instance().TurnsPerRound());
}

// The clock stands still outside combat and while a panel or overlay is open. The event fires on
// the step that takes the timer from zero or more to below zero: 0.01 less a 0.016 s frame gives
// -0.006 and raises it, and the next frame already starts negative. The timer keeps falling
// afterwards, since DecideEmptyField reads it as the time spent in sudden death.
void CombatMatchSceneController::Update() {
    if (!CombatActive || IsPanelOpen() || IsOverlayActive(false)) return;
    bool wasSuddenDeath = SuddenDeathTimer < 0;
    SuddenDeathTimer -= engine::Time::DeltaTime();
    if (!wasSuddenDeath && SuddenDeathTimer < 0) onSuddenDeath.Raise();
    // Asked again after the event, because a listener may have ended the combat.
    if (IsSuddenDeathActive()) DecideEmptyField();
}

void CombatMatchSceneController::DecideEmptyField() {
    // With a grace of 2 s, a timer of -1.5 returns here and one of -2 goes on.
    if (SuddenDeathTimer > -kEmptyFieldGrace) return;
    // Handles of units destroyed in mid-flight read as empty; left in the list, they would make
    // the field look occupied and hold the round open.
    std::erase_if(unitsInFlight, [](const Ref<UnitBaseAI>& unit) { return !unit; });
    if (unitsInFlight.empty() && units->AreAllUnitDead(User::Player) && units->AreAllUnitDead(User::Opponent))
        Decide(User::Player);
}

bool CombatMatchSceneController::IsOverlayActive(bool ignoreHold) const {
    return MatchPauseLink::IsThereOverlayActive(ignoreHold);
}

bool CombatMatchSceneController::IsPanelOpen() const {
    return MatchPauseLink::IsAnyPanelOpen();
}

void CombatMatchSceneController::SpawnUnit(const std::string& Id, User user, Vec3 fromPosition, int unitLevel,
                                           float powerMult) {
    if (!CombatActive) return;
    // A phone shows, and steps, only so many; the order is lost like power a gear cannot use.
    int limit = GameConfig::Get().MaxUnitsPerSide;
    // A limit of zero or less means no limit. Units in flight count as well, so a burst of orders
    // cannot pass the limit before the first of them lands.
    if (limit > 0 && UnitCount(user) >= limit) return;
    auto& engine = engine::Engine::Current();
    // Each unit has one template per side, so the Id "knight" would become "knight_player" or
    // "knight_opponent".
    std::string templateId = Id + (user == User::Player ? "_player" : "_opponent");
    GameObject* object = engine.templates.Instantiate(templateId);
    if (!object) return;
    auto* unit = object->GetComponent<UnitBaseAI>();
    // The code below uses the health and body without further checks, so a template lacking either
    // is logged and its object destroyed before anything is attached to it.
    if (!unit || !unit->HPController() || !unit->Body2D()) {
        engine::Log::Error("Template '{}' is not a unit", templateId);
        engine::Destroy(object);
        return;
    }
    // Held by handle: the unit may outlive this controller when the scene goes.
    unit->HPController()->onDeathDelegate.Add([self = Ref(this)](HPController& hp, bool fromDestroy) {
        if (auto* scene = self.Get()) scene->OnUnitDeath(hp, fromDestroy);
    });
    unit->SetUser(user);
    unit->SetState(UnitBaseAI::State::Idle);
    unit->SetPower(unitLevel, powerMult);

    // A fraction of the way from the side's own wall to the other one, scattered across the field.
    Vec3 lane;
    if (OpponentWall && PlayerWall) {
        Vec3 opponent = OpponentWall->GetTransform().Position();
        Vec3 player = PlayerWall->GetTransform().Position();
        // For walls at y -4 and 4 and a SpawnLanePerc of 0.25, along is 8 * 0.25 = 2: the player's
        // units land at -2 and the opponent's at 2. Without unit data the share is 0 and the lane
        // lies on the side's own wall.
        float along = (opponent.y - player.y) * (unit->UnitData() ? unit->UnitData()->SpawnLanePerc : 0);
        lane = user == User::Player ? player + Vec3{0, along, 0} : opponent - Vec3{0, along, 0};
    }
    // CombatXSpawnSize is the reach to either side of the lane, so a value of 3 spreads landings
    // over x from -3 to 3.
    float scatter = engine::Random::Shared().Range(-1.0f, 1.0f) * GameConfig::Get().CombatXSpawnSize;
    Vec3 landing = lane + Vec3{scatter, 0, 0};

    object->GetTransform().SetPosition(fromPosition);
    // The trail follows the unit through the flight.
    GameObject* trail = nullptr;
    if (const std::string& trailId = GameConfig::Get().TrailVFXPrefab; !trailId.empty())
        trail = engine.templates.Instantiate(trailId, &object->GetTransform());

    // The tweens move the transform during the flight, so the body is taken out of the simulation
    // until Land puts it back and freezes its rotation again.
    auto* body = unit->Body2D();
    body->SetFreezeRotation(false);
    body->SetSimulated(false);

    // One tween per axis lets the height have its own easing: the player's units overshoot and
    // settle back, the opponent's first draw back and then shoot forward. The X tween carries the
    // landing callback, and the three share one duration.
    Tween::MoveY(object, landing.y, kFlightTime)
        .SetEase(user == User::Player ? engine::Ease::OutBack : engine::Ease::InBack);
    Tween::MoveZ(object, landing.z, kFlightTime);
    unitsInFlight.emplace_back(unit);
    Tween::MoveX(object, landing.x, kFlightTime)
        .OnComplete([self = Ref(this), landed = Ref(unit), trailRef = Ref(trail)] {
            // Scene, unit and trail are held by handle, since any of them may be gone when the
            // flight ends. The unit leaves the in-flight list before Land registers it, so
            // UnitCount does not count it twice. An arrival after the combat is over is not landed
            // and never joins the registry.
            auto* scene = self.Get();
            auto* unit = landed.Get();
            if (scene) std::erase(scene->unitsInFlight, landed);
            if (scene && unit && scene->CombatActive) scene->Land(*unit, trailRef.Get());
        });

    // Counts landed units alone: with 24 on the side the spawn is still heard, with 25 it is
    // silent.
    if (units->GetUnits(user).size() <= kLoudSpawnLimit) MatchSounds::Play("UnitSpawn");
}

void CombatMatchSceneController::Land(UnitBaseAI& unit, GameObject* trail) {
    // The trail stays where the flight ended.
    if (trail) trail->GetTransform().SetParent(nullptr, true);
    if (VFXConfig* effects = VFXConfig::Instance())
        effects->Spawn(EffectTemplates::LandingEffect, unit.GetTransform().Position());
    // Physics, state and registry are set before the event, so a listener of onUnitLanded meets a
    // unit that is already simulated, moving and counted on its side.
    unit.Body2D()->SetFreezeRotation(true);
    unit.Body2D()->SetSimulated(true);
    unit.SetState(UnitBaseAI::State::GotoTarget);
    units->Add(unit);
    onUnitLanded.Raise(unit);
}

void CombatMatchSceneController::OnRoundStart(bool bonus) {
    for (auto* wall : {WallHP(OpponentWall), WallHP(PlayerWall)})
        if (wall) wall->HealFull();
    CombatActive = false;
    // The view change waits until the round overlay has had its time, and longer by the
    // round-complete overlay for a bonus round.
    const auto& times = MatchPauseLink::Times();
    AnimateToGearScene(times.OverlayTime + (bonus ? times.RoundCompleteOverlayTime : 0));
}

void CombatMatchSceneController::OnCombatStart() {
    CombatActive = true;
    SuddenDeathTimer = GameConfig::Get().SuddenDeathTime;
    AnimateToCombat(0);
}

void CombatMatchSceneController::AnimateToGearScene(float delay) {
    StopViewTweens();
    // Must follow StopViewTweens, which releases the blocker. The hold covers the delay too and
    // ends with the halves' tween, 0.7 s after the delay: 0.2 s of lag and 0.5 s of movement.
    viewBlocker.Hold();
    const auto& config = GameConfig::Get();
    // In these config pairs x is the value for the board view and y the one for combat. This
    // method therefore runs them from y to x, and AnimateToCombat from x to y. They are copied
    // into the tweens by value.
    Vec2 zooms = config.CameraModeZooms;
    Vec2 enemy = config.EnemySceneYPos;
    Vec2 player = config.PlayerSceneYPos;
    zoomTween = Tween::Value(0.0f, 1.0f, kViewTime, [this, zooms](float v) { SetZoom(zooms.y, zooms.x, v); })
                    .SetDelay(delay)
                    .SetEase(engine::Ease::InOutExpo)
                    .SetTarget(&GetGameObject());
    halvesTween = Tween::Value(0.0f, 1.0f, kViewTime,
                               [this, enemy, player](float v) {
                                   SetHalves({enemy.y, enemy.x}, {player.y, player.x}, v);
                               })
                      .SetDelay(delay + kSceneDelay)
                      .SetEase(engine::Ease::OutBounce)
                      .SetTarget(&GetGameObject())
                      .OnComplete([this] { viewBlocker.Release(); });
    FadeWalls(true, delay);
}

void CombatMatchSceneController::AnimateToCombat(float delay) {
    StopViewTweens();
    const auto& config = GameConfig::Get();
    Vec2 zooms = config.CameraModeZooms;
    Vec2 enemy = config.EnemySceneYPos;
    Vec2 player = config.PlayerSceneYPos;
    zoomTween = Tween::Value(0.0f, 1.0f, kViewTime, [this, zooms](float v) { SetZoom(zooms.x, zooms.y, v); })
                    .SetDelay(delay)
                    .SetEase(engine::Ease::InOutExpo)
                    .SetTarget(&GetGameObject());
    // The halves glide here instead of bouncing, and no blocker is held, so highlights are not
    // held back by the change to combat.
    halvesTween =
        Tween::Value(0.0f, 1.0f, kViewTime, [this, enemy, player](float v) { SetHalves(enemy, player, v); })
            .SetDelay(delay + kSceneDelay)
            .SetEase(engine::Ease::InOutExpo)
            .SetTarget(&GetGameObject());
    FadeWalls(false, delay + kWallFadeDelay);
}

void CombatMatchSceneController::StopViewTweens() {
    // A view change still waiting would pull the camera back after this one; its blocker goes with it.
    zoomTween.Kill();
    halvesTween.Kill();
    viewBlocker.Release();
}

void CombatMatchSceneController::SetZoom(float from, float to, float v) {
    if (auto* camera = ContextUIController::GameCamera())
        camera->orthographicSize = engine::Lerp(from, to, engine::Clamp01(v));
}

void CombatMatchSceneController::SetHalves(Vec2 enemyFromTo, Vec2 playerFromTo, float v) {
    auto place = [v](const Ref<GameObject>& half, Vec2 fromTo) {
        if (!half) return;
        Vec3 at = half->GetTransform().LocalPosition();
        // Only the height changes, and v is not clamped here as it is in SetZoom, so an easing
        // that overshoots would carry the halves past their end.
        at.y = fromTo.x + v * (fromTo.y - fromTo.x);
        half->GetTransform().SetLocalPosition(at);
    };
    place(EnemyScene, enemyFromTo);
    place(PlayerScene, playerFromTo);
}

void CombatMatchSceneController::FadeWalls(bool fadeout, float delay) {
    for (auto* wall : {OpponentWall.Get(), PlayerWall.Get()})
        if (wall) wall->Fade(fadeout, delay);
}

void CombatMatchSceneController::OnOpponentHPDie(HPController&, bool fromDestroy) {
    // The side whose wall falls loses. Deaths that come from an object being destroyed, or outside
    // combat, decide nothing.
    if (CombatActive && !fromDestroy) Decide(User::Player);
}

void CombatMatchSceneController::OnPlayerHPDie(HPController&, bool fromDestroy) {
    if (CombatActive && !fromDestroy) Decide(User::Opponent);
}

int CombatMatchSceneController::UnitCount(User user) const {
    // Handles whose unit is gone are skipped, so the count is right even before DecideEmptyField
    // clears them out.
    auto flying = std::count_if(unitsInFlight.begin(), unitsInFlight.end(),
                                [user](const Ref<UnitBaseAI>& unit) { return unit && unit->User() == user; });
    return static_cast<int>(units->GetUnits(user).size() + static_cast<size_t>(flying));
}

void CombatMatchSceneController::OnUnitDeath(HPController& hpController, bool fromDestroy) {
    // Removal happens for any death, also one from destruction or outside combat, so the registry
    // does not keep a dead unit; the conditions below limit just the decision.
    if (auto* unit = hpController.GetComponent<UnitBaseAI>()) units->Remove(*unit);
    // Nobody left on either side: the player takes the round.
    if (!fromDestroy && CombatActive && units->GetUnits(User::Player).empty() &&
        units->GetUnits(User::Opponent).empty())
        Decide(User::Player);
}

void CombatMatchSceneController::Decide(User winner) {
    // The next round starts inside EndCombat; after the last round nothing else clears the flag, and a
    // second death in the same combat must not decide it again.
    CombatMatchController::Instance().EndCombat(winner);
    CombatActive = false;
}

} // namespace tf
