#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "framework/contextui/ContextUI.h"

namespace tf {

class MultiplierGearController;

// The panel over a multiplier gear on a board: a warning while the multiplier touches no other gear
// and so adds its power to nothing. Hidden until the gear is on a board, and while a panel or an
// overlay other than the held turn banner is up.
class GearMultInfoContextUI : public ContextUI {
public:
    engine::Ref<engine::GameObject> WarningContainer;
    engine::Ref<tf::MultiplierGearController> MultiplierGearController;

    void Setup(engine::GameObject* attached, engine::GameObject* pivot, const ContextUIMap& data) override;
    void UpdateContextUI() override;
};

} // namespace tf
