/*
 * Chooses the level to show, builds its grid and writes the grid's state back to the save. Loading
 * goes from the level id to the layout, then the cells, then the clusters, and last the contents,
 * which come from the save or from the layout. The active level id in the scene cache is what
 * saving and switching work from, so it must name the grid on screen. Switching stores another id
 * and reloads the scene, whose start runs the same path again.
 */
#include "merge/grid/GridLevelLoader.h"

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "framework/core/SceneAttachment.h"
#include "framework/save/Database.h"
#include "framework/save/PlayerData.h"
#include "framework/ui/SceneCache.h"
#include "merge/config/MergeData.h"
#include "merge/grid/CellData.h"
#include "merge/grid/GridClusterController.h"
#include "merge/grid/GridController.h"

namespace tf {

void GridLevelLoader::AwakeSingleton() {
    LoadGridLevel();
    // Added after loading, so a pause can't save a grid that isn't built yet. The callback
    // captures nothing and asks for the instance when it runs; resuming doesn't save.
    pauseListener = SceneAttachment::ListenPause([](bool paused) {
        if (paused && HasInstance()) Instance()->SaveGridState();
    });
    quitListener = SceneAttachment::ListenQuit([] {
        if (HasInstance()) Instance()->SaveGridState();
    });
}

void GridLevelLoader::OnDestroy() {
    SceneAttachment::RemovePause(pauseListener);
    SceneAttachment::RemoveQuit(quitListener);
}

std::string GridLevelLoader::ChooseLevel() {
    const MergeData& merge = MergeData::Get();
    Database& db = Database::Instance();
    std::string id = db.GetData<std::string>(kLastGridLevelKey, "");
    if (!id.empty() && merge.GridLevelData.Contains(id)) return id;
    if (!id.empty()) engine::Log::Warning("Grid level '{}' of the save is unknown; opening the first", id);
    id = merge.GridLevelData.empty() ? std::string() : merge.GridLevelData.begin()->second.levelId;
    // The fallback is stored, so the next start finds a known id and doesn't warn again.
    db.SetData<std::string>(kLastGridLevelKey, id, true);
    return id;
}

void GridLevelLoader::LoadGridLevel() {
    std::string id = ChooseLevel();
    SceneCache::Instance().ActiveGridLevelId = id;
    const MergeData& merge = MergeData::Get();
    const GridLayoutData* layout = merge.GridLayoutData.Find(id);
    const GridLevelData* level = merge.GridLevelData.Find(id);
    if (!layout || !level) {
        engine::Log::Error("No grid level '{}' to open", id);
        return;
    }
    GridController& grid = GridController::Instance();
    grid.RebuildGrid(*layout, level->cellId);
    GridClusterController& clusters = GridClusterController::Instance();
    clusters.Initialise(*layout, id);
    // Each level has its own key: "level_2" is saved under "level_2_grid_state". An empty list
    // counts as a level not visited before.
    auto state = Database::Instance().GetData(id + kGridStateSuffix, std::vector<CellData>{});
    if (!state.empty()) {
        // The cells have to exist before the saved state is laid over them.
        grid.OverrideGridData(state);
    } else {
        grid.SpawnObjectLayer(*layout);
        clusters.LockClusters(*layout);
    }
}

void GridLevelLoader::SaveGridState() {
    if (!PlayerData::canSave()) return;
    const std::string& id = SceneCache::Instance().ActiveGridLevelId;
    if (id.empty()) return;
    Database& db = Database::Instance();
    db.SetData(id + kGridStateSuffix, GridController::Instance().GetGridState(), true);
    db.ForceWriteSave();
}

void GridLevelLoader::SwitchLevel(const std::string& levelId) {
    // Comes first, while the active id still names the grid being left.
    SaveGridState();
    Database::Instance().SetData<std::string>(kLastGridLevelKey, levelId, true);
    auto& scenes = engine::Engine::Current().scenes;
    scenes.LoadScene(scenes.ActiveSceneName());
}

std::string GridLevelLoader::NextLevelId() {
    const auto& levels = MergeData::Get().GridLevelData;
    const std::string& shown = SceneCache::Instance().ActiveGridLevelId;
    for (auto it = levels.begin(); it != levels.end(); ++it)
        if (it->first == shown) return ++it == levels.end() ? levels.begin()->first : it->first;
    // An unknown shown level leads to the first one, and no levels at all give an empty id.
    return levels.empty() ? std::string() : levels.begin()->first;
}

} // namespace tf
