/*
 * Shows one unit's page and sells its next level. Display picks the unit, Refresh rewrites every
 * label and container from the unit and the wallet, and Upgrade changes both and then calls
 * Refresh again.
 */
#include "game/menu/UnitInfoPanel.h"

#include "engine/sdk/Haptics.h"
#include "framework/audio/AudioController.h"
#include "framework/save/PlayerData.h"
#include "framework/ui/Show.h"
#include "framework/visuals/Icons.h"
#include "game/arena/ArenaController.h"
#include "game/config/UnitData.h"

#include <fmt/format.h>

namespace tf {

void UnitInfoPanel::InitPanel() {
    if (CloseButton) CloseButton->onClick.Add(this, [this] { Close(); });
    if (UpgradeButton) UpgradeButton->onClick.Add(this, [this] { Upgrade(); });
}

void UnitInfoPanel::Display(const UnitData& unit) {
    // Hides the effect left on by an earlier upgrade before the page appears.
    Show(VFX, false);
    if (&unit != unitData) {
        unitData = &unit;
        Refresh();
    }
    // The base panel's Display without arguments; this class keeps it private, so its callers have
    // to name a unit.
    Display();
}

void UnitInfoPanel::Refresh() {
    if (!unitData) return;
    const UnitData& unit = *unitData;
    // At level 2 the label reads "Lvl 3", the current stats are those of level 2 and the arrows
    // point to those of level 3.
    int level = unit.GetLevel();
    int cost = unit.GetCost(level);
    bool affordable = PlayerData::HasSC(cost);
    if (NameLabel) NameLabel->text = unit.Name();
    if (LevelLabel) LevelLabel->text = fmt::format("Lvl {0}", level + 1);
    if (HealthLabel) HealthLabel->text = std::to_string(unit.GetHealth(level, 1));
    if (DamageLabel) DamageLabel->text = std::to_string(unit.GetDamage(level, 1));
    if (NextHealthLabel) NextHealthLabel->text = "\u2192 " + std::to_string(unit.GetHealth(level + 1, 1));
    if (NextDamageLabel) NextDamageLabel->text = "\u2192 " + std::to_string(unit.GetDamage(level + 1, 1));
    if (CostLabel) CostLabel->text = std::to_string(cost);
    if (DescriptionLabel) DescriptionLabel->text = unit.Description();
    if (UnlockLabel) UnlockLabel->text = fmt::format("Unlock at Arena {0}", unit.UnlockArenaIndex + 1);
    if (Icon) Icon->sprite = Utils::GetIcon(unit.Icon);
    bool unlocked = ArenaController::Instance().IsUnlocked(unit);
    Show(UnlockedContainer, unlocked);
    Show(LockedContainer, !unlocked);
    Show(UpgradableContainer, affordable);
    Show(NotEnoughContainer, !affordable);
    if (UpgradeButton) UpgradeButton->interactable = affordable;
}

void UnitInfoPanel::Upgrade() {
    if (!unitData) return;
    // Read before AddLevel, because the price depends on the level: read afterwards, it would be
    // the price of the level after this one.
    int cost = unitData->GetCost(unitData->GetLevel());
    // The button's interactable flag dates from the last Refresh, so the wallet is asked again at
    // the moment of paying.
    if (!PlayerData::HasSC(cost)) return;
    // The level first: the wallet's change then refreshes every mark with the new price.
    unitData->AddLevel();
    PlayerData::SpendSC(cost);
    PlayerData::Save();
    Refresh();
    // Off and then on, so that an effect still showing from the previous upgrade starts over.
    Show(VFX, false);
    Show(VFX, true);
    engine::Haptics::Medium();
    if (AudioController* audio = AudioController::Instance()) audio->Play2DAudioClip("success", false);
}

} // namespace tf
