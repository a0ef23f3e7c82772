/*
 * Fills the panel of one spawner gear, choosing between a progress view in combat and a rate view
 * outside it. Setup ties the panel to its gear and the gear's spawn event, UpdateContextUI picks
 * the view, and Cleanup cuts the tie. The cached percent and power tell the views when a value has
 * changed, so texts are rebuilt and pops started only then, while the colours fade on in between.
 */
#include "game/hud/GearInfoContextUI.h"

#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "framework/contextui/ContextUIController.h"
#include "framework/ui/Show.h"
#include "game/config/GameConfig.h"
#include "game/config/UnitData.h"
#include "game/gears/SpawnerGearController.h"
#include "game/gears/UserBoardController.h"
#include "game/match/CombatScene.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tf {

using engine::Color;
using engine::GameObject;
using engine::Ref;

void GearInfoContextUI::Setup(GameObject* attachedObject, GameObject* pivotObject,
                              const ContextUIMap& entry) {
    ContextUI::Setup(attachedObject, pivotObject, entry);
    SpawnerGearController =
        attachedObject ? attachedObject->GetComponent<tf::SpawnerGearController>() : nullptr;
    // A new object without a spawner gear would otherwise leave the panel listening to the
    // previous one.
    spawnConnection.Disconnect();
    if (auto* gear = SpawnerGearController.Get())
        spawnConnection = gear->onSpawnUnit.Add([this] { OnSpawnUnit(); });
    if (percSlider) percSlider->SetValueWithoutNotify(0);
}

void GearInfoContextUI::Cleanup() {
    spawnConnection.Disconnect();
    ContextUI::Cleanup();
}

void GearInfoContextUI::UpdateContextUI() {
    CombatScene* scene = CombatScene::Current();
    Show(Container, !CombatScene::IsBoardCovered());
    ContextUI::UpdateContextUI();
    FollowZoom();
    auto* gear = SpawnerGearController.Get();
    if (!gear || !IsVisible() || GetGameObject().IsDestroying()) return;
    if (scene && scene->IsCombatActive())
        ShowProgress(*gear, scene->IsSuddenDeathActive());
    else
        ShowRate(*gear);
}

void GearInfoContextUI::ShowProgress(tf::SpawnerGearController& gear, bool suddenDeath) {
    Show(RateRow, false);
    Show(SpawnRateContainer, false);
    Show(LevelContainer, false);
    Show(SpawnPercentageContainer, !suddenDeath);
    if (suddenDeath) return;
    int percent = Percent(gear);
    // The cache starts at -1, which no progress from 0 up can equal, so the first value is written
    // too. The slider moves on the same occasions, but takes the unrounded progress.
    if (percent != cachedSpawnPerc) {
        cachedSpawnPerc = percent;
        if (SpawnPercentageText) SpawnPercentageText->text = fmt::format("{}%", percent);
        if (percSlider) percSlider->SetValueWithoutNotify(gear.GetSpawnPerc());
    }
    FadeToWhite(SpawnPercentageText);
}

void GearInfoContextUI::ShowRate(tf::SpawnerGearController& gear) {
    Show(SpawnPercentageContainer, false);
    Show(RateRow, true);
    Show(LevelContainer, true);
    // Levels count from 0 in the code and from 1 on the panel.
    if (LevelText) LevelText->text = std::to_string(gear.Level + 1);
    UserBoardController* board = gear.BoardController.Get();
    bool onBoard = board && board->GetGridPosition(gear) != UserBoardController::kNotOnBoard;
    if (!onBoard || gear.TotalTickPower <= 0) {
        Show(SpawnRateContainer, false);
        // With the cache at zero, the next positive power counts as a rise, so a gear put back on
        // the board pops in green.
        cachedTickPower = 0;
        return;
    }
    Show(SpawnRateContainer, true);
    float power = gear.TotalTickPower;
    // The smallest positive float as the limit lets practically any difference count as a change.
    if (std::abs(power - cachedTickPower) > std::numeric_limits<float>::denorm_min()) {
        if (SpawnRateText)
            SpawnRateText->color = power < cachedTickPower ? Color{1, 0, 0, 1} : Color{0, 1, 0, 1};
        Pop(SpawnRateContainer);
        cachedTickPower = power;
        const UnitData* unit = gear.GetUnitData();
        float threshold = unit ? static_cast<float>(unit->Threshold) : 0;
        // A power of 6 against a threshold of 12 gives half of RotationTime. Without a unit or a
        // positive threshold the rate reads 0.00/s.
        float rate = threshold > 0 ? power / threshold * GearController::RotationTime : 0;
        if (SpawnRateText) SpawnRateText->text = fmt::format("{:.2f}/s", rate);
    }
    FadeToWhite(SpawnRateText);
}

void GearInfoContextUI::OnSpawnUnit() {
    // Remembering the present percent keeps the 100% on the label: at 3 % it stays until the
    // progress reaches another whole percent.
    if (auto* gear = SpawnerGearController.Get()) cachedSpawnPerc = Percent(*gear);
    if (percSlider) percSlider->SetValueWithoutNotify(1);
    if (SpawnPercentageText) {
        SpawnPercentageText->text = "100%";
        SpawnPercentageText->color = Color{0, 1, 0, 1};
    }
    Pop(SpawnPercentageContainer);
}

void GearInfoContextUI::FollowZoom() {
    engine::Camera* camera = ContextUIController::GameCamera();
    if (!camera || camera->orthographicSize <= 0) return;
    // With a board zoom of 5, a camera size of 10 gives scale 0.5, and a size of 4 would give 1.25
    // but is held at 1.
    float scale = std::min(1.0f, GameConfig::Get().CameraModeZooms.x / camera->orthographicSize);
    GetTransform().SetLocalScale({scale, scale, 1});
}

void GearInfoContextUI::Pop(const Ref<GameObject>& container) {
    if (!container) return;
    // A pop still running would fight the new one.
    engine::Tween::KillTarget(container);
    container->GetTransform().SetLocalScale(engine::Vec3::One() * kPopScale);
    engine::Tween::Scale(container, 1, kPopTime).SetEase(engine::Ease::OutBack);
}

void GearInfoContextUI::FadeToWhite(const Ref<engine::Text>& label) {
    if (!label) return;
    // A frame of 0.05 s covers a fifth of the remaining way to white. The cap keeps frames longer
    // than 0.25 s from overshooting.
    float step = std::min(1.0f, 4 * engine::Time::DeltaTime());
    label->color = Color::Lerp(label->color, Color::White(), step);
}

int GearInfoContextUI::Percent(const tf::SpawnerGearController& gear) {
    // Cuts rather than rounds, so 0.999 reads 99 and not yet 100.
    return static_cast<int>(gear.GetSpawnPerc() * 100);
}

} // namespace tf
