#pragma once

#include "game/gears/GearController.h"

#include <string>

namespace tf {

// Spawns nothing: it raises the power of every group it belongs to. Two of equal power merge into the
// next stage.
class MultiplierGearController : public GearController {
public:
    MultiplierGearController(float tickPower, std::string nextStage)
        : TickPower(tickPower), NextStage(std::move(nextStage)) {}

    float TickPower = 0;
    // Template id of the merged gear; empty for the last stage.
    std::string NextStage;

    float GetTickPower() const override { return TickPower; }
    bool CanMerge(const GearController& other) const override;
    // This gear is the one on the board: both make way for the next stage in its cell.
    void Merge(GearController& other) override;
};

} // namespace tf
