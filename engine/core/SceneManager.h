#pragma once

#include "engine/core/Event.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tf::engine {

class World;

// Scenes are builder functions registered by name; their registration order is the build order.
class SceneManager {
public:
    using Builder = std::function<void()>;

    int Register(std::string name, Builder build);
    bool Has(const std::string& name) const { return IndexOf(name) >= 0; }
    int IndexOf(const std::string& name) const;
    int SceneCount() const { return static_cast<int>(scenes.size()); }
    const std::string& NameOf(int buildIndex) const {
        return scenes.at(static_cast<size_t>(buildIndex)).name;
    }

    // Carried out at the end of the frame. Unknown names or indices are logged and ignored.
    void LoadScene(const std::string& name);
    void LoadScene(int buildIndex);
    bool HasPendingLoad() const { return pending.has_value(); }

    // -1 before the first load.
    int ActiveSceneIndex() const { return active; }
    std::string ActiveSceneName() const { return active >= 0 ? NameOf(active) : std::string(); }

    Event<int> onSceneUnloaded; // build index of the scene that went
    Event<int> onSceneLoaded;

    // Runs the pending load now: the old scene's objects go, then the new one is built.
    void ProcessPendingLoad(World& world);

private:
    struct Entry {
        std::string name;
        Builder build;
    };
    std::vector<Entry> scenes;
    std::optional<int> pending;
    int active = -1;
    int loadCount = 0;
};

} // namespace tf::engine
