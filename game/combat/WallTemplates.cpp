#include "game/combat/WallTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Painter.h"
#include "engine/render/PictureCache.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/contextui/ContextUIAttacher.h"
#include "game/art/Art.h"
#include "game/art/Palette.h"
#include "game/combat/HPBarContextUI.h"
#include "game/combat/HPController.h"
#include "game/combat/ShakeEffect.h"
#include "game/combat/WallController.h"

#include <string>

namespace tf {

using engine::GameObject;
using engine::Vec3;

namespace {

constexpr int kWallOrder = 30;
constexpr int kBarOrder = 60;
constexpr float kBarWidth = 8;
constexpr Vec3 kBarOffset{-kBarWidth / 2, 1.8f, 0}; // above the band, from its left end

// A white strip one unit long, drawn from its left edge, tinted by its renderer.
engine::PicturePtr BarPicture() {
    return engine::PictureCache::GetOrCreate("hp_bar_strip", [] {
        engine::Picture picture(32, 8, 32, {0, 0.5f});
        engine::Painter(picture).FillRect({0, 0}, {32, 8}, engine::Color::White());
        return picture;
    });
}

engine::SpriteRenderer* Bar(const char* name, GameObject& parent, engine::Color color, int order) {
    GameObject* object = GameObject::Create(name, &parent.GetTransform());
    auto* sprite = object->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = BarPicture();
    sprite->color = color;
    sprite->sortingOrder = order;
    return sprite;
}

void AddHPBar(GameObject& wall) {
    GameObject* bar = GameObject::Create("HPBar", &wall.GetTransform());
    bar->GetTransform().SetLocalPosition(kBarOffset);
    bar->GetTransform().SetLocalScale({kBarWidth, 1.5f, 1});
    Bar("Back", *bar, Palette::kOutline, kBarOrder);
    auto* trailing = Bar("FillBack", *bar, Palette::kGold, kBarOrder + 1);
    auto* fill = Bar("Fill", *bar, Palette::kGain, kBarOrder + 2);
    auto* ui = bar->AddComponent<HPBarContextUI>();
    ui->Fill = fill;
    ui->FillBack = trailing;
    ui->Setup(wall);
}

GameObject* MakeWall(User user) {
    bool player = user == User::Player;
    std::string side = player ? "player" : "opponent";
    GameObject* wall = GameObject::Create(WallTemplates::IdOf(user));

    auto* hp = wall->AddComponent<HPController>();
    hp->HP = WallTemplates::kWallHP;
    hp->OnHitSFX = "unit_hit";
    wall->AddComponent<engine::BoxCollider2D>()->SetSize({WallTemplates::kWidth, WallTemplates::kDepth});
    wall->AddComponent<ContextUIAttacher>(WallTemplates::HPBarContextId)->AutoAttach = false;

    GameObject* look = GameObject::Create("Sprite", &wall->GetTransform());
    // The battlements face the field: up for the player's wall, down for the opponent's.
    if (!player) look->GetTransform().SetLocalEulerAngles({0, 0, 180});
    auto* sprite = look->AddComponent<engine::SpriteRenderer>();
    sprite->sortingOrder = kWallOrder;
    look->AddComponent<ShakeEffect>()->Degrees = 1.5f;

    auto* controller = wall->AddComponent<WallController>();
    controller->User = user;
    controller->SpriteView = sprite;
    controller->Fixed = Art::Get("wall_" + side);
    controller->Broken = Art::Get("wall_" + side + "_broken");
    AddHPBar(*wall);
    return wall;
}

} // namespace

void WallTemplates::Register(engine::Templates& templates) {
    templates.Register(PlayerId, [] { return MakeWall(User::Player); });
    templates.Register(OpponentId, [] { return MakeWall(User::Opponent); });
}

} // namespace tf
