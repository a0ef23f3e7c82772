/*
 * Turns a short, still press into a card that describes the gear under it. LateUpdate remembers
 * where and when the pointer went down and, on a matching release, asks GearAt for the gear and
 * passes it to Inspect. Inspect picks the texts by the gear's type and restarts the display time,
 * which LateUpdate then runs down until it hides the card.
 */
#include "game/hud/GearInspector.h"

#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"
#include "framework/data/DataLoader.h"
#include "game/config/UnitData.h"
#include "game/gears/MultiplierGearController.h"
#include "game/gears/SpawnerGearController.h"
#include "game/gears/TickingGearController.h"
#include "game/gears/UserBoardController.h"
#include "game/input/GearHolder.h"
#include "game/input/GearHolderContextUI.h"
#include "game/input/TouchArea.h"

#include <cfloat>
#include <cmath>

namespace tf {

void GearInspector::AwakeSingleton() {
    Hide();
}

std::string GearInspector::Text(const char* key, const std::string& argument) {
    return DataLoader::Instance().LocalizedOr(key, key, argument);
}

void GearInspector::Inspect(const GearController& gear) {
    std::string title, description;
    if (auto* spawner = dynamic_cast<const SpawnerGearController*>(&gear)) {
        const UnitData* unit = spawner->GetUnitData();
        std::string id = unit ? unit->Id : "";
        title = Text("UI.SpawnerGearName", DataLoader::Instance().GetLocalized("Unit_" + id)) + "  -  " +
                Text("UI.Level", std::to_string(spawner->Level + 1));
        description = Text("UI.SpawnerGearInfo",
                           DataLoader::Instance().GetLocalized("Unit_" + id + "_description_short"));
    } else if (auto* multiplier = dynamic_cast<const MultiplierGearController*>(&gear)) {
        // The power is shown as a whole number, so 2.6 reads 3.
        std::string power = std::to_string(static_cast<int>(std::lround(multiplier->GetTickPower())));
        title = Text("UI.MultiplierGearName", power);
        description = Text("UI.MultiplierGearInfo", power);
    } else if (dynamic_cast<const TickingGearController*>(&gear)) {
        title = Text("UI.TickingGearName");
        description = Text("UI.TickingGearInfo");
    } else {
        return;
    }
    if (Title) Title->text = title;
    if (Description) Description->text = description;
    if (Card) Card->SetActive(true);
    shownFor = 0;
}

void GearInspector::Hide() {
    if (Card) Card->SetActive(false);
}

GearController* GearInspector::GearAt(engine::Vec2 screen) {
    // Holders come first, since their panels lie over the scene. An empty holder does not end the
    // search, which goes on to the boards.
    if (TouchArea* area = TouchArea::At(screen))
        if (auto* panel = area->GetComponent<GearHolderContextUI>(); panel && panel->GearHolder)
            if (GearController* offer = panel->GearHolder->Gear()) return offer;
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return nullptr;
    // The boards lie in the plane z = 0.
    engine::Ray ray = camera->ScreenPointToRay(screen);
    // A ray parallel to the boards' plane never meets it, and the division below would fail.
    if (std::fabs(ray.direction.z) < FLT_EPSILON) return nullptr;
    // Solves origin.z + distance * direction.z = 0: from z = -10 with direction.z = 0.5 the
    // distance is 20. Zero or less means the plane is not in front of the camera.
    float distance = -ray.origin.z / ray.direction.z;
    if (distance <= 0) return nullptr;
    engine::Vec3 hit = ray.GetPoint(distance);
    for (auto* board : engine::Engine::Current().world.FindObjectsOfType<UserBoardController>()) {
        bool inside = false;
        Cell cell = board->GetGridPosition(hit, inside);
        // The cell is clamped into the board, so without this check a tap beside the board would
        // find a gear on its edge.
        if (inside)
            if (GearController* gear = board->Data.Get(cell.x, cell.y)) return gear;
    }
    return nullptr;
}

void GearInspector::LateUpdate() {
    const engine::Input& input = engine::Engine::Current().input;
    // Unscaled time keeps taps and the card's timeout working while game time is slowed or
    // stopped.
    double now = engine::Time::UnscaledTime();
    if (input.GetPointerDown()) {
        Hide();
        pressedAt = input.PointerPosition();
        pressedTime = now;
        pressing = true;
    }
    // Handled after the press, so a press and release within one frame still make a tap. A release
    // without a press seen here is ignored.
    if (input.GetPointerUp() && pressing) {
        pressing = false;
        bool still = engine::Vec2::Distance(input.PointerPosition(), pressedAt) <= kTapDistance;
        // Moving 10 pixels in 0.3 s is a tap, 20 pixels is not. The gear is looked up where the
        // press began.
        if (still && now - pressedTime <= kTapTime)
            if (GearController* gear = GearAt(pressedAt)) Inspect(*gear);
    }
    if (!IsShown()) return;
    shownFor += engine::Time::UnscaledDeltaTime();
    if (shownFor > kShowTime) Hide();
}

} // namespace tf
