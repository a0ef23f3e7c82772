/*
 * Keeps an object's hit points and its place in the team lists in step. ForceInit fills the points
 * from HP and lists the component, Hit lowers them and hands a fatal blow to Die, and Revive
 * undoes a death. Die and OnDestroy both take the component off its list before they report the
 * death, so listeners find it already gone. TeamTag must stay the same while the component is
 * listed, because Leave looks it up under the current tag.
 */
#include "game/health/HPController.h"

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "framework/camera/CameraController.h"
#include "framework/contextui/FloatingText.h"
#include "framework/core/VFXConfig.h"
#include "framework/visuals/ColorOverlayFlasher.h"
#include "framework/visuals/Visibility.h"
#include "game/match/MatchPauseLink.h"
#include "game/match/MatchSounds.h"

#include <algorithm>
#include <limits>
#include <string>

namespace tf {

using engine::Vec3;

namespace {

constexpr Vec3 kEffectRise{0, 2, 0};

void SpawnEffect(const std::string& id, Vec3 at) {
    if (id.empty()) return;
    if (VFXConfig* effects = VFXConfig::Instance()) effects->Spawn(id, at);
}

void PlaySound(const std::string& id) {
    if (!id.empty()) MatchSounds::Play(id);
}

} // namespace

namespace {
struct Teams {
    std::map<std::string, std::vector<engine::Ref<HPController>>> byTag;
};
} // namespace

std::map<std::string, std::vector<engine::Ref<HPController>>>& HPController::HPControllers() {
    return engine::Context::Current().Owned<Teams>().byTag;
}

void HPController::Awake() {
    ForceInit();
}

void HPController::ForceInit() {
    // Awake and callers that come before it may both get here. A second pass would list the
    // component twice and reset its points.
    if (init) return;
    init = true;
    currentHP = currentMaxHP = HP;
    Join();
}

void HPController::Hit(int Damage, engine::GameObject* source) {
    // A dead object takes no more damage, so a listener that hits again from inside the death
    // notification cannot start a second death.
    if (IsDead()) return;
    currentHP -= Damage;
    timeToRegenerate = kRegenerateDelay;

    Vec3 at = GetTransform().Position();
    bool visible = Utils::IsVisible(at);
    if (visible && ShowDamageTextOnHit)
        Utils::DisplayFloatingText(std::to_string(Damage), at, "floating_text");
    // Hits in quick succession share one effect and sound: after one at 3.0 s, a hit at 3.4 s
    // stays quiet and one at 3.6 s plays again.
    auto now = static_cast<float>(engine::Time::TimeSinceLevelLoad());
    if (visible && now - fxLastTime > kEffectGap) {
        fxLastTime = now;
        SpawnEffect(OnHitVFX, at + kEffectRise);
        PlaySound(OnHitSFX);
    }

    if (currentHP > 0) {
        if (visible && FlashOnHit) Utils::FlashSprite(&GetGameObject());
        onBeingHit.Raise(*this, Damage, source);
        return;
    }
    Die(visible);
}

void HPController::Die(bool visible) {
    SetCollider3D(false);
    // The fatal hit may have taken the value below zero, for instance 10 - 25 = -15. It has to
    // read as dead before the events go out, so that a listener can call Revive.
    currentHP = 0;
    // This changes the team's list during the hit, so code that damages a whole team must not be
    // iterating over the live list.
    Leave();
    OnDeath.Raise();
    // Listeners may end the combat from here, and the round start that follows revives walls.
    onDeathDelegate.Raise(*this, false);
    if (!DestroyIfDead)
        if (ColorOverlayFlasher* flash = Flasher()) flash->ResetFlash();
    if (visible && !MatchPauseLink::IsAnyPanelOpen()) {
        SpawnEffect(OnDeathVFX, GetTransform().Position() + kEffectRise);
        PlaySound(OnDeathSFX);
    }
    // The points are zero by now, so OnDestroy does not report this death a second time.
    if (DestroyIfDead) engine::Destroy(&GetGameObject());
}

void HPController::Heal(int Amount) {
    if (IsDead()) return;
    currentHP = std::min(currentHP + Amount, currentMaxHP);
}

void HPController::HealFull() {
    // Before initialisation the points are 0 and would read as dead, which would send a fresh
    // object through Revive and its events.
    ForceInit();
    if (IsDead()) {
        Revive();
    } else {
        if (ColorOverlayFlasher* flash = Flasher()) flash->SetFlashColor(engine::Color::White());
        currentHP = currentMaxHP;
    }
    onHealFull.Raise(*this);
}

void HPController::Revive() {
    if (!IsDead()) return;
    currentHP = currentMaxHP;
    // Living again, so listed again.
    Join();
    SetCollider3D(true);
    OnRevive.Raise();
    onReviveDelegate.Raise(*this);
    // Keeps only the facing: (90, 45, 0) becomes (0, 45, 0). This comes after the events, so a
    // tilt set by a listener is lost.
    GetTransform().SetLocalEulerAngles({0, GetTransform().LocalEulerAngles().y, 0});
    if (ColorOverlayFlasher* flash = Flasher()) flash->SetFlashColor(engine::Color::White());
}

void HPController::OverrideHP(int newHP, bool overrideCurrent, bool overrideBaseline) {
    ForceInit();
    // Must compare with the old maximum, before it is replaced. Without overrideCurrent, 60 of 100
    // becomes 60 of 150 or 50 of 50, while 100 of 100 becomes 150 of 150.
    if (overrideCurrent || newHP < currentHP || currentHP == currentMaxHP) currentHP = newHP;
    currentMaxHP = newHP;
    if (overrideBaseline) HP = newHP;
}

void HPController::Update() {
    if (!RegenerateHP || GetHPPerc() >= 1 - std::numeric_limits<float>::epsilon()) return;
    timeToRegenerate -= engine::Time::DeltaTime();
    if (timeToRegenerate >= 0 || IsDead()) return;
    // The cast cuts off fractions, so short frames would heal nothing: 0.3 * 100 * 0.02 s is 0.6,
    // which becomes 0 and is raised to 1.
    int gain = std::max(1, static_cast<int>(kRegeneratePerSecond * static_cast<float>(currentMaxHP) *
                                            engine::Time::DeltaTime()));
    currentHP = std::min(currentHP + gain, currentMaxHP);
}

void HPController::OnDestroy() {
    Leave();
    // Only an object destroyed while its scene stays has died; the scene going takes everyone at once.
    if (!init || IsDead() || GetGameObject().GetWorld().IsUnloadingScene()) return;
    OnDeath.Raise();
    onDeathDelegate.Raise(*this, true);
}

void HPController::SetCollider3D(bool enabled) {
    if (auto* collider = GetComponent<engine::Collider>()) collider->SetEnabled(enabled);
}

void HPController::Join() {
    HPControllers()[TeamTag].emplace_back(this);
}

void HPController::Leave() {
    auto it = HPControllers().find(TeamTag);
    if (it == HPControllers().end()) return;
    std::erase(it->second, engine::Ref<HPController>(this));
    // A team without living members has no key at all, so a missing tag and a wiped-out team look
    // the same.
    if (it->second.empty()) HPControllers().erase(it);
}

ColorOverlayFlasher* HPController::Flasher() const {
    return GetComponent<ColorOverlayFlasher>();
}

} // namespace tf
