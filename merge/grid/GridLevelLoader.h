#pragma once

#include "engine/core/Event.h"
#include "framework/core/SceneSingleton.h"

#include <string>

namespace tf {

// Opens the grid level of the save ("last_grid_level", else the first level) when its scene starts:
// the saved cells and items of a level visited before, else the layout's items with every cluster
// after the open one locked. The grid is saved when the application pauses or quits.
class GridLevelLoader : public SceneSingleton<GridLevelLoader> {
public:
    static constexpr const char* kLastGridLevelKey = "last_grid_level";
    static constexpr const char* kGridStateSuffix = "_grid_state";

    void LoadGridLevel();
    void SaveGridState();
    // Saves this level, makes the given one the level shown and opens the scene again with it.
    void SwitchLevel(const std::string& levelId);
    // The level after the shown one, wrapping round to the first.
    static std::string NextLevelId();
    // The level the save shows: "last_grid_level" when it names a level, else the first (stored).
    static std::string ChooseLevel();

    void OnDestroy() override;

protected:
    void AwakeSingleton() override;

private:
    engine::Connection pauseListener;
    engine::Connection quitListener;
};

} // namespace tf
