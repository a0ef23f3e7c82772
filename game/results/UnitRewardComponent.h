#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace tf {

// The unit a victory unlocked: its picture and its one-line description.
class UnitRewardComponent : public engine::Component {
public:
    engine::Ref<engine::Image> Image;
    engine::Ref<engine::Text> OneLiner;

    void Init(const std::string& unitId);
};

} // namespace tf
