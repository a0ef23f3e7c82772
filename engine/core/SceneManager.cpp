/*
 * Registers scenes by name and switches between them in two steps: LoadScene only records an
 * index, and ProcessPendingLoad later does the work. The switch has a fixed order: old objects
 * destroyed, unload event, new index active, builder run, load event. Handlers of the unload event
 * therefore still see the old index as active.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Misuse.h"
#include "engine/core/World.h"

namespace tf::engine {

int SceneManager::Register(std::string name, Builder build) {
    int existing = IndexOf(name);
    if (existing >= 0) {
        scenes[static_cast<size_t>(existing)].build = std::move(build);
        return existing;
    }
    scenes.push_back({std::move(name), std::move(build)});
    return static_cast<int>(scenes.size()) - 1;
}

int SceneManager::IndexOf(const std::string& name) const {
    for (size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i].name == name) return static_cast<int>(i);
    return -1;
}

void SceneManager::LoadScene(const std::string& name) {
    int index = IndexOf(name);
    TF_FAIL_IF(index < 0, "Scene '{}' is not registered", name);
    pending = index;
}

void SceneManager::LoadScene(int buildIndex) {
    TF_FAIL_IF(buildIndex < 0 || buildIndex >= SceneCount(), "No scene with build index {}", buildIndex);
    pending = buildIndex;
}

void SceneManager::ProcessPendingLoad(World& world) {
    if (!pending) return;
    int next = *pending;
    // Cleared before anything runs, so a load requested by a handler or builder stays pending for
    // the next call.
    pending.reset();
    int previous = active;
    world.DestroySceneObjects();
    if (previous >= 0) onSceneUnloaded.Raise(previous);
    active = next;
    // Counts loads, not scenes, so reloading the same scene still gets a new number.
    world.SetActiveScene(++loadCount);
    {
        World::Batch batch(world);
        scenes[static_cast<size_t>(next)].build();
    }
    onSceneLoaded.Raise(next);
}

} // namespace tf::engine
