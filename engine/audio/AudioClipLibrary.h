#pragma once

#include "engine/audio/AudioClip.h"

#include <functional>
#include <string>
#include <vector>

namespace tf::engine {

// Clips by name, each made by a recipe the game registers (synthesised instead of recorded) and
// built once, on first request.
class AudioClipLibrary {
public:
    using Recipe = std::function<AudioClipPtr(const std::string& name)>;

    // A recipe registered again under the same name replaces the old one and its clip.
    static void Register(const std::string& name, Recipe recipe);
    // nullptr for a name without a recipe.
    static AudioClipPtr Get(const std::string& name);
    static bool Has(const std::string& name);
    static std::vector<std::string> Names();
    // Makes the samples of every clip built so far on a thread of its own (in place where the platform
    // has no threads), so that no first play waits for them and starting the game does not either.
    static void RenderAhead();
};

} // namespace tf::engine
