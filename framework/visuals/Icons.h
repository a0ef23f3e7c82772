#pragma once

#include "engine/render/Picture.h"

#include <functional>
#include <string>

namespace tf::Utils {

// Pictures for the game's icon names, kept for the whole run. A name is looked up once: the PNG
// "Icons/<name>.png" of the resource folder, else what the fallback paints for it; a name neither
// knows is kept as missing (nullptr) and logged once.
engine::PicturePtr GetIcon(const std::string& name);

// The layer above paints its own icons (the framework knows none); nullptr for a name it does not
// know. Set for the running engine; setting it forgets the icons looked up so far.
using IconFallback = std::function<engine::PicturePtr(const std::string& name)>;
void SetIconFallback(IconFallback fallback);

} // namespace tf::Utils
