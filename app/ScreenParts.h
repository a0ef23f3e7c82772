#pragma once

#include "framework/ui/PanelLayouts.h"

namespace tf::app {

// The fixed words of the framework's panels in the player's language, for every scene that lays
// them out.
PanelCaptions LocalizedCaptions();

} // namespace tf::app
