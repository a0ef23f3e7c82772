#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace tf {

// A league score entry of a result screen: "+2" for a win, "-1" for a loss.
class TrophyRewardComponent : public engine::Component {
public:
    engine::Ref<engine::Text> AmountText;

    int Amount() const { return amount; }
    void Init(int value);

private:
    int amount = 0;
};

} // namespace tf
