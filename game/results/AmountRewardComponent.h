#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

#include <string>

namespace tf {

// An entry of a result screen that shows an amount won, written the way its kind writes it.
class AmountRewardComponent : public engine::Component {
public:
    engine::Ref<engine::Text> AmountText;

    int Amount() const { return amount; }
    void Init(int value) {
        amount = value;
        if (AmountText) AmountText->text = Format(value);
    }

protected:
    virtual std::string Format(int value) const = 0;

private:
    int amount = 0;
};

} // namespace tf
