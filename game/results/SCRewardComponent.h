#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace tf {

// A soft-currency entry of a result screen: "+100".
class SCRewardComponent : public engine::Component {
public:
    engine::Ref<engine::Text> AmountText;

    int Amount() const { return amount; }
    void Init(int value);

private:
    int amount = 0;
};

} // namespace tf
