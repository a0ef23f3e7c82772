#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/GamePanelController.h"

namespace tf {

struct UnitData;

// One unit's page: its stats at its level, the price of the next level and the upgrade, paid from the
// wallet and saved at once; for a unit not available yet, the arena that brings it.
class UnitInfoPanel : public GamePanelController<UnitInfoPanel> {
public:
    engine::Ref<engine::Text> NameLabel;
    engine::Ref<engine::Text> LevelLabel;
    engine::Ref<engine::Text> HealthLabel;
    engine::Ref<engine::Text> DamageLabel;
    // The same stats at the next level.
    engine::Ref<engine::Text> NextHealthLabel;
    engine::Ref<engine::Text> NextDamageLabel;
    engine::Ref<engine::Text> CostLabel;
    engine::Ref<engine::Text> DescriptionLabel;
    engine::Ref<engine::Text> UnlockLabel;
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Button> UpgradeButton;
    engine::Ref<engine::Button> CloseButton;
    engine::Ref<engine::GameObject> UnlockedContainer;
    engine::Ref<engine::GameObject> LockedContainer;
    engine::Ref<engine::GameObject> UpgradableContainer;
    // Shown instead of the upgrade's glow while the wallet is short of the price.
    engine::Ref<engine::GameObject> NotEnoughContainer;
    engine::Ref<engine::GameObject> VFX; // the upgrade effect, restarted by showing it again

    void Display(const UnitData& unit);
    void Refresh();
    // Pays the price of the next level and takes it; nothing when the wallet cannot pay.
    void Upgrade();
    const UnitData* Unit() const { return unitData; }

protected:
    void InitPanel() override;

private:
    using GamePanelController<UnitInfoPanel>::Display;

    const UnitData* unitData = nullptr;
};

} // namespace tf
