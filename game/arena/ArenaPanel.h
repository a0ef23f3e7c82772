#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/ui/GamePanelController.h"

#include <string>
#include <vector>

namespace tf {

// The arena browser of the menu: one arena at a time, with its icon, name, progress bar and the units
// that unlock along it, arrows to the arenas before and after, and the battle button on the current
// arena only.
class ArenaPanel : public GamePanelController<ArenaPanel> {
public:
    engine::Ref<engine::Button> BattleButton;
    engine::Ref<engine::Button> LeftButton;
    engine::Ref<engine::Button> RightButton;
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Slider> Progress;
    engine::Ref<engine::HorizontalLayoutGroup> DelimiterRow;
    // Parallel lists: one marker per unit that unlocks in the shown arena, its two looks and the
    // unit's picture on it.
    std::vector<engine::Ref<engine::GameObject>> UnlockPoints;
    std::vector<engine::Ref<engine::GameObject>> CollectedPoints;
    std::vector<engine::Ref<engine::GameObject>> NotCollectedPoints;
    std::vector<engine::Ref<engine::Image>> UnlockIcons;
    std::vector<engine::Ref<engine::GameObject>> Delimiters;
    engine::Ref<engine::Text> NameLabel;
    engine::Ref<engine::Text> IndexLabel;
    engine::Ref<engine::Text> ProgressLabel;
    std::vector<engine::Ref<engine::GameObject>> DisableIfCompleted;

    void Battle();
    void Left();
    void Right();
    void RefreshArena();
    int DisplayedArenaIndex() const { return displayedArenaIndex; }

protected:
    void InitPanel() override;
    void DisplayInternal() override { RefreshArena(); }

private:
    void RefreshMarkers(int arena, int wins, bool completed);
    void RefreshDelimiters(int arenaWins, bool completed);
    // Marker i at that share of the bar.
    void Place(size_t marker, float share);

    int displayedArenaIndex = 0;
};

} // namespace tf
