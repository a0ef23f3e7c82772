#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

#include <string>

namespace tf {

class GearController;

// One slot of the gear choice: the gear on offer, shown under Container. Offered gears are not set up
// on any board and take no part in the ticking until they are bought.
class GearHolder : public engine::Component {
public:
    engine::Ref<engine::GameObject> Container;
    engine::Event<> onGearIdChanged;

    // The gear template on offer; empty for an empty holder.
    const std::string& Id() const { return id; }
    GearController* Gear() const;

    // Shows a fresh gear of that template (the one shown before is destroyed); empty clears the holder.
    void SetGear(const std::string& templateId);
    // The gear now belongs to the board: the holder lets go of it without destroying it.
    void UnattachGear();

private:
    std::string id;
    engine::Ref<GearController> gear;
};

} // namespace tf
