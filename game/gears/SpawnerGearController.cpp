/*
 * Collects the power delivered by the ticking gear and turns it into unit orders. Setup links the
 * gear to its board, unit record and match events; from then on a headless Tick stores a preview,
 * and a real one adds to Stacks and orders units while combat allows it. Merge raises the level
 * and refreshes what depends on it: plates, icon, floating texts and the board's power preview.
 */
#include "game/gears/SpawnerGearController.h"
#include "framework/data/DataLoader.h"

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "framework/contextui/ContextUIAttacher.h"
#include "framework/contextui/FloatingText.h"
#include "game/config/GameConfig.h"
#include "game/config/GameData.h"
#include "game/config/UnitData.h"
#include "game/gears/UserBoardController.h"
#include "game/match/CombatMatchController.h"
#include "game/match/CombatScene.h"

#include <fmt/format.h>

namespace tf {

using engine::Vec3;

void SpawnerGearController::Setup(UserBoardController& board) {
    GearController::Setup(board);
    removeConnection = board.Data.onRemove.Add([this](GearController& gear) { OnRemove(gear); });
    unitData = GameData::Get().GetUnitData(UnitPrefab);
    if (!unitData) engine::Log::Error("Spawner gear: no unit record '{}'", UnitPrefab);
    unitLevel = board.GetUnitLevel(UnitPrefab);
    if (auto* attacher = GetComponent<ContextUIAttacher>()) attacher->AttachContextUI();
    auto& match = CombatMatchController::Instance();
    // Clearing at the start drops what was left over from the last combat. isCombat begins false,
    // so nothing is collected before the first start heard.
    combatStartConnection = match.onCombatStart.Add([this] {
        Stacks = 0;
        isCombat = true;
    });
    combatEndConnection = match.onCombatEnd.Add([this](User) { isCombat = false; });
}

void SpawnerGearController::OnRemove(GearController& gear) {
    // The event reports other gears' removals too, so this one has to pick out its own.
    if (&gear == this) TotalTickPower = 0;
}

float SpawnerGearController::GetSpawnPerc() const {
    // A missing record or a threshold of 0 gives 0 instead of a division by zero; 6 stacks of 24
    // give 0.25.
    return unitData && unitData->Threshold > 0 ? Stacks / static_cast<float>(unitData->Threshold) : 0;
}

bool SpawnerGearController::IsAddingStacks() const {
    if (!isCombat || stopRotation) return false;
    CombatScene* scene = CombatScene::Current();
    return !scene || (!scene->IsOverlayActive(false) && !scene->IsPanelOpen());
}

void SpawnerGearController::Tick(float amount, bool headless) {
    if (headless) {
        TotalTickPower = amount;
        return;
    }
    // Power that arrives while the gear may not collect is lost, not kept for later.
    if (!IsAddingStacks() || !unitData || !BoardController) return;
    int threshold = unitData->Threshold;
    // A threshold of 0 or less would keep the loop below running forever.
    if (threshold <= 0) {
        engine::Log::Error("Unit '{}' has threshold {}; its spawner makes nothing", UnitPrefab, threshold);
        return;
    }
    Stacks += amount;
    float powerMult = GameConfig::Get().GetSpawnerPowerMult(Level);
    // One step can pay for several units, and the rest stays for the next: at threshold 20, 45
    // stacks order two and leave 5. The depth uses the reduced Stacks, so these two start 52 and
    // 12 off the gear along z.
    while (Stacks >= static_cast<float>(threshold)) {
        Stacks -= static_cast<float>(threshold);
        // Units ordered in one step start at different depths, so their flights do not overlap.
        Vec3 from = GetTransform().Position() - Vec3{0, 0, 2 * (Stacks + 1)};
        if (CombatScene* scene = CombatScene::Current())
            scene->SpawnUnit(UnitPrefab, BoardController->GetUser(), from, unitLevel, powerMult);
        onSpawnUnit.Raise();
    }
}

bool SpawnerGearController::CanMerge(const GearController& other) const {
    auto* spawner = dynamic_cast<const SpawnerGearController*>(&other);
    return spawner && spawner->UnitPrefab == UnitPrefab && spawner->Level == Level;
}

void SpawnerGearController::Merge(GearController& other) {
    GearController::Merge(other);
    // Comes before the steps below, since AddPlate and ShowGains read the new level.
    Level += 1;

    auto& object = GetGameObject();
    engine::Tween::KillTarget(&object);
    Vec3 scale = GetTransform().LocalScale();
    GetTransform().SetLocalScale(scale * 0.5f);
    engine::Tween::Scale(&object, scale, 0.3f).SetEase(engine::Ease::OutBack);

    AddPlate();
    if (unitData) ShowGains(*unitData);
    // The gear did not move, but its tick power grew; the ticking gear listens to onSet and
    // schedules a new preview.
    if (BoardController) BoardController->Data.onSet.Raise(*this);
}

void SpawnerGearController::AddPlate() {
    engine::GameObject* plate = GearStack.Get();
    if (!plate) return;
    engine::Transform& original = plate->GetTransform();
    auto* copy = engine::GameObject::Create(plate->Name(), original.Parent());
    Vec3 at = original.LocalPosition();
    // GearStack stays the bottom plate, so the height counts from the gear: the first merge makes
    // Level 1 and puts the copy at twice GearStackYOffset.
    at.z = GearStackYOffset * static_cast<float>(Level + 1);
    copy->GetTransform().SetLocalPosition(at);
    copy->GetTransform().SetLocalRotation(original.LocalRotation());
    copy->GetTransform().SetLocalScale(original.LocalScale());
    // Each plate is drawn over the one below it, the icon over them all.
    int order = Level;
    if (auto* look = plate->GetComponent<engine::SpriteRenderer>()) {
        auto* sprite = copy->AddComponent<engine::SpriteRenderer>();
        sprite->sprite = look->sprite;
        sprite->color = look->color;
        sprite->material = look->material;
        sprite->sortingOrder = order = look->sortingOrder + Level;
    }
    if (engine::GameObject* icon = Icon.Get()) {
        icon->GetTransform().SetLocalPosition(at);
        if (auto* look = icon->GetComponent<engine::SpriteRenderer>()) look->sortingOrder = order + 1;
    }
}

namespace {

// "+13 damage": a number alone says nothing of what it adds to.
std::string Gain(const char* key, int amount) {
    return DataLoader::Instance().LocalizedOr(key, fmt::format("+{}", amount), amount);
}

} // namespace

void SpawnerGearController::ShowGains(const UnitData& unit) {
    int level = BoardController ? BoardController->GetUnitLevel(UnitPrefab) : unitLevel;
    auto before = static_cast<float>(Level - 1);
    auto after = static_cast<float>(Level);
    Vec3 at = GetTransform().Position();
    // The gain is what the level just reached adds: 40 damage before and 53 after shows as 13.
    int damage = unit.GetDamage(level, after) - unit.GetDamage(level, before);
    if (damage != 0) Utils::DisplayFloatingText(Gain("UI.MergeDamage", damage), at, "floating_text_damage");
    int health = unit.GetHealth(level, after) - unit.GetHealth(level, before);
    if (health == 0) return;
    std::string text = Gain("UI.MergeHealth", health);
    if (damage != 0)
        StartRoutine(ShowLater(std::move(text), "floating_text_hp", 0.5f));
    else
        Utils::DisplayFloatingText(text, at, "floating_text_hp");
}

// The strings are taken by value because the coroutine outlives the call; references could dangle
// during the wait. The position is read after it, so the text appears at a gear that moved
// meanwhile.
engine::Routine SpawnerGearController::ShowLater(std::string text, std::string contextId, float seconds) {
    co_await engine::WaitSeconds(seconds);
    // Below the gear, clear of the text that rose before it.
    Utils::DisplayFloatingText(text, GetTransform().Position() + kLaterTextOffset, contextId);
}

} // namespace tf
