#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/time/Routine.h"
#include "game/gears/GearController.h"

#include <string>

namespace tf {

struct UnitData;

// Turns the power that reaches it into units of one type. In combat it collects the power as stacks
// and orders a unit for its side each time the stacks reach the unit's threshold. Merging two equal
// spawners levels one up: more power for its group, stronger units.
class SpawnerGearController : public GearController {
public:
    // Where the second of two merge texts starts, from the gear.
    static constexpr engine::Vec3 kLaterTextOffset{0, -1.2f, 0};
    using OnSpawnUnit = engine::Event<>;

    SpawnerGearController(std::string unitPrefab, float tickPowerByLevel, float gearStackYOffset)
        : UnitPrefab(std::move(unitPrefab)), TickPowerByLevel(tickPowerByLevel),
          GearStackYOffset(gearStackYOffset) {}

    std::string UnitPrefab;
    float TickPowerByLevel = 1;
    // Shown to the player as Level + 1.
    int Level = 0;
    // Power collected towards the next unit; cleared at each combat start.
    float Stacks = 0;
    // Power received per full turn of the ticking gear, as last previewed; 0 once lifted off the board.
    float TotalTickPower = 0;
    // One plate of the visual stack, copied once per level, and the unit icon on top of the stack.
    engine::Ref<engine::GameObject> GearStack;
    engine::Ref<engine::GameObject> Icon;
    // Height of one plate along the gear's local z.
    float GearStackYOffset = 0;
    OnSpawnUnit onSpawnUnit;

    void Setup(UserBoardController& board) override;
    float GetTickPower() const override { return TickPowerByLevel * static_cast<float>(Level); }
    void Tick(float amount, bool headless) override;
    bool CanMerge(const GearController& other) const override;
    void Merge(GearController& other) override;

    const UnitData* GetUnitData() const { return unitData; }
    // Progress towards the next unit.
    float GetSpawnPerc() const;
    bool IsAddingStacks() const;

private:
    void OnRemove(GearController& gear);
    void AddPlate();
    void ShowGains(const UnitData& unit);
    engine::Routine ShowLater(std::string text, std::string contextId, float seconds);

    const UnitData* unitData = nullptr;
    int unitLevel = 0;
    bool isCombat = false;
    engine::ScopedConnection removeConnection;
    engine::ScopedConnection combatStartConnection;
    engine::ScopedConnection combatEndConnection;
};

} // namespace tf
