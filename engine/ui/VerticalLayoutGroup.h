#pragma once

#include "engine/ui/LayoutGroup.h"

namespace tf::engine {

// Children from the top down.
class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
};

} // namespace tf::engine
