/*
 * Builds the game objects of a board in code and registers a factory for each under a template id.
 * A gear factory makes a root with its controller and calls AddRotator for the turning wheel;
 * spawners also receive the plate and icon that their controller later copies and moves. Register
 * ties the ids to the factories, so it has to run before a board instantiates by id.
 */
#include "game/gears/GearTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "framework/contextui/ContextUIAttacher.h"
#include "game/art/Art.h"
#include "game/art/UnitArt.h"
#include "game/config/GameData.h"
#include "game/gears/BoardTile.h"
#include "game/gears/MultiplierGearController.h"
#include "game/gears/Rotator.h"
#include "game/gears/SpawnerGearController.h"
#include "game/gears/TickingGearController.h"

#include <string>

namespace tf {

using engine::GameObject;
using engine::PicturePtr;
using engine::Vec3;

namespace {

// Drawing order on the board: tiles, wheels, plates (one order up per level), icons.
constexpr int kTileOrder = 0;
constexpr int kWheelOrder = 10;
// Spawners add their level to this order, so it has to stay above the wheel's for the stack to
// cover it.
constexpr int kPlateOrder = 20;

struct MultiplierStage {
    const char* id;
    float tickPower;
    const char* nextStage;
    int look;
};
// Each nextStage must be an id in this table, since a merge spawns by that id: two gears of power
// 1 become one of power 2, two of power 2 become one of power 4, and the empty string ends the
// chain.
constexpr MultiplierStage kMultipliers[] = {
    {"multiplier_gear_1", 1, "multiplier_gear_2", 1},
    {"multiplier_gear_2", 2, "multiplier_gear_4", 2},
    {"multiplier_gear_4", 4, "", 3},
};

// The unit's mark on the stack, for the unit types that have one drawn.
PicturePtr UnitIconPicture(const std::string& unitId) {
    return UnitArt::IsType(UnitArt::MarkOf(unitId)) ? Art::Get("unit_icon_" + unitId) : nullptr;
}

GameObject* Sprite(const char* name, GameObject& parent, PicturePtr picture, int order, Vec3 local = {}) {
    GameObject* object = GameObject::Create(name, &parent.GetTransform());
    object->GetTransform().SetLocalPosition(local);
    auto* sprite = object->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = std::move(picture);
    sprite->sortingOrder = order;
    return object;
}

// The turning part; the wheel's picture points up, and a gear at angle 0 faces +x.
void AddRotator(GameObject& gear, const std::string& wheelPicture) {
    GameObject* rotator = GameObject::Create("Rotator", &gear.GetTransform());
    rotator->AddComponent<Rotator>();
    GameObject* wheel = Sprite("Wheel", *rotator, Art::Get(wheelPicture), kWheelOrder);
    // The offset sits on the wheel, not on the rotator, because Rotator overwrites its own local
    // angles as it turns and would wipe it out.
    wheel->GetTransform().SetLocalEulerAngles({0, 0, -90});
}

GameObject* MakeTicker() {
    GameObject* gear = GameObject::Create(GearTemplates::TickerId);
    gear->AddComponent<TickingGearController>()->TickPower = GearTemplates::TickerTickPower;
    AddRotator(*gear, "gear_ticker");
    return gear;
}

GameObject* MakeSpawner(const std::string& unitId) {
    GameObject* gear = GameObject::Create(GearTemplates::SpawnerPrefix + unitId);
    auto* spawner = gear->AddComponent<SpawnerGearController>(unitId, GearTemplates::SpawnerTickPowerByLevel,
                                                              GearTemplates::PlateHeight);
    // The information panel appears once the gear is on a board, not while it is on offer.
    gear->AddComponent<ContextUIAttacher>("gear_info", Vec3{0, 1.3f, 0})->AutoAttach = false;
    AddRotator(*gear, "gear_spawner_1");
    // The place of the first plate, at level 0. Later plates go to PlateHeight times (level + 1),
    // so level 1 lies at -0.24.
    Vec3 top{0, 0, GearTemplates::PlateHeight};
    spawner->GearStack = Sprite("GearStack", *gear, Art::Get("gear_plate"), kPlateOrder, top);
    spawner->Icon = Sprite("Icon", *gear, UnitIconPicture(unitId), kPlateOrder + 1, top);
    return gear;
}

GameObject* MakeMultiplier(const MultiplierStage& stage) {
    GameObject* gear = GameObject::Create(stage.id);
    gear->AddComponent<MultiplierGearController>(stage.tickPower, stage.nextStage);
    gear->AddComponent<ContextUIAttacher>("gear_mult_info", Vec3{0, 1.3f, 0});
    AddRotator(*gear, "gear_multiplier_" + std::to_string(stage.look));
    return gear;
}

GameObject* MakeTile() {
    GameObject* tile = GameObject::Create(GearTemplates::TileId);
    tile->AddComponent<engine::SpriteRenderer>()->sortingOrder = kTileOrder;
    tile->AddComponent<BoardTile>();
    return tile;
}

} // namespace

void GearTemplates::Register(engine::Templates& templates) {
    templates.Register(TickerId, MakeTicker);
    // One template per unit record, so the game data must be loaded by now. The id is copied into
    // the factory, while a multiplier stage below can be held by reference because its table is
    // static.
    for (const auto& [unitId, unit] : GameData::Get().UnitData)
        templates.Register(SpawnerPrefix + unitId, [id = unitId] { return MakeSpawner(id); });
    for (const MultiplierStage& stage : kMultipliers)
        templates.Register(stage.id, [&stage] { return MakeMultiplier(stage); });
    templates.Register(TileId, MakeTile);
}

} // namespace tf
