#pragma once

#include "engine/audio/AudioClip.h"

#include <string>
#include <vector>

namespace tf::engine {

// The sounds we ship, synthesised from recipes instead of recordings: pops, clicks, coins, gear
// ticks, chimes, fanfares and a music loop. Each clip is built once, on first request.
class AudioClipLibrary {
public:
    // nullptr for a name we have no recipe for.
    static AudioClipPtr Get(const std::string& name);
    static bool Has(const std::string& name);
    static std::vector<std::string> Names();
};

} // namespace tf::engine
