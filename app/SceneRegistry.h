#pragma once

#include "framework/data/DataProblem.h"

#include <functional>
#include <string>
#include <vector>

namespace tf::engine {
class SceneManager;
}

namespace tf {
class ScriptableInstance;
}

namespace tf::app {

// What every scene the game opens starts with, built in this one place rather than by each scene's
// builder: the registry of configuration assets read from resources/config (sounds, templates,
// effects, context widgets, dialogs) and the audio controller that plays the sounds.
class SceneRegistry {
public:
    // Registers a scene whose objects are built after the registry.
    static void RegisterScene(engine::SceneManager& scenes, const std::string& name,
                              std::function<void()> build);
    // The registry and the audio controller, in the scene being built. A missing or broken asset is
    // logged and stays empty; the scene is built all the same.
    static ScriptableInstance& Build();

    // What is wrong with the assets, with file and JSON path: missing files, mistyped fields, and
    // sounds or templates they name that do not exist. Unreadable JSON is left to the data check.
    static std::vector<DataProblem> FindProblems();
    // Logs every problem, for the start of a run.
    static void ReportProblems();
};

} // namespace tf::app
