#pragma once

#include "engine/ui/LayoutGroup.h"

namespace tf::engine {

// Children from left to right.
class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
};

} // namespace tf::engine
