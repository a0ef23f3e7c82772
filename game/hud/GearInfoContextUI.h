#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/contextui/ContextUI.h"

namespace tf {

class SpawnerGearController;

// The panel over a spawner gear on a board. On the boards it shows the gear's level and the units per
// second its group's power gives, flashing green or red when that changes; in combat it shows the
// progress towards the next unit, until sudden death stops the spawning. Hidden while a panel or an
// overlay other than the held turn banner is up.
class GearInfoContextUI : public ContextUI {
public:
    static constexpr float kPopTime = 0.3f;
    static constexpr float kPopScale = 2;

    engine::Ref<engine::GameObject> RateRow; // the level and the rate, shown on the boards
    engine::Ref<engine::GameObject> SpawnRateContainer;
    engine::Ref<engine::Text> SpawnRateText;
    engine::Ref<engine::GameObject> LevelContainer;
    engine::Ref<engine::Text> LevelText;
    engine::Ref<engine::GameObject> SpawnPercentageContainer;
    engine::Ref<engine::Text> SpawnPercentageText;
    engine::Ref<engine::Slider> percSlider;
    engine::Ref<tf::SpawnerGearController> SpawnerGearController;

    void Setup(engine::GameObject* attached, engine::GameObject* pivot, const ContextUIMap& data) override;
    void UpdateContextUI() override;
    // Back to the pool: it no longer hears its gear.
    void Cleanup() override;
    void OnSpawnUnit();

private:
    void ShowProgress(tf::SpawnerGearController& gear, bool suddenDeath);
    void ShowRate(tf::SpawnerGearController& gear);
    // Shrinks with the board as the camera zooms out for combat, so neighbours' panels stay apart.
    void FollowZoom();
    static void Pop(const engine::Ref<engine::GameObject>& container);
    static void FadeToWhite(const engine::Ref<engine::Text>& label);
    static int Percent(const tf::SpawnerGearController& gear);

    float cachedTickPower = 0;
    int cachedSpawnPerc = -1;
    engine::ScopedConnection spawnConnection;
};

} // namespace tf
