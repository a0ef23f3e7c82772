/*
 * Builds the walls and their hit-point bar in code and registers them under their ids. Register
 * hands over one factory for the bar and one for each side; MakeWall puts hit points, collider,
 * bar attacher and controller on a root object and the picture on a child. A wall knows its bar
 * only by HPBarContextId, so the attacher, the entry from HPBarEntry and the registered template
 * must go on using the same id.
 */
#include "game/combat/WallTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/contextui/ContextUIAttacher.h"
#include "framework/contextui/ContextUITemplates.h"
#include "game/art/Art.h"
#include "game/art/Palette.h"
#include "game/combat/HPBarContextUI.h"
#include "game/combat/WallController.h"
#include "game/effects/EffectTemplates.h"
#include "game/health/HPController.h"
#include "game/health/ShakeEffect.h"

#include <string>

namespace tf {

using engine::GameObject;
using engine::Vec3;

namespace {

constexpr int kWallOrder = 30;
// Across the wall itself, readable at a glance with its number; the opponent's a little towards the
// field, clear of the sudden-death countdown above it.
constexpr Vec3 kPlayerBarOffset{0, 0, 0};
constexpr Vec3 kOpponentBarOffset{0, -0.8f, 0};
constexpr engine::Vec2 kBarSize{440, 40};

GameObject* MakeHPBar() {
    auto parts = ContextUITemplates::BuildHPBar(Palette::kGain, kBarSize);
    auto& number = parts.hpText->GetRectTransform();
    // With anchors and pivot all at the middle, the zero position set next centres the number in
    // its parent.
    number.anchorMin = number.anchorMax = number.pivot = {0.5f, 0.5f};
    number.SetAnchoredPosition({});
    // The number's box is as wide as the bar and 8 taller: 440 by 48.
    number.SetSize({kBarSize.x, kBarSize.y + 8});
    parts.hpText->fontSize = 32;
    parts.hpText->bold = true;
    parts.hpText->outlineWidth = 2;
    parts.hpText->GetGameObject().SetActive(true);
    // HPBarContextUI reaches its widgets only through these fields, so a part left out here stays
    // undrawn.
    auto* bar = parts.root->AddComponent<HPBarContextUI>();
    bar->Container = parts.container;
    bar->Fill = parts.fill;
    bar->FillBack = parts.fillBack;
    bar->OverlapRectCheck = parts.overlapRect;
    bar->HPText = parts.hpText;
    return parts.root;
}

// Both sides share this recipe; they differ in id, owner, bar offset, the turn of the sprite and
// the pictures.
GameObject* MakeWall(User user) {
    bool player = user == User::Player;
    std::string side = player ? "player" : "opponent";
    GameObject* wall = GameObject::Create(WallTemplates::IdOf(user));

    auto* hp = wall->AddComponent<HPController>();
    hp->HP = WallTemplates::kWallHP;
    hp->OnHitSFX = "unit_hit";
    hp->OnHitVFX = EffectTemplates::HitEffect;
    // The collider sits on the root, so turning or swelling the child sprite leaves its 28 by 1
    // band alone.
    wall->AddComponent<engine::BoxCollider2D>()->SetSize({WallTemplates::kWidth, WallTemplates::kDepth});
    // The bar comes with the combat view.
    auto* attacher = wall->AddComponent<ContextUIAttacher>(WallTemplates::HPBarContextId,
                                                           player ? kPlayerBarOffset : kOpponentBarOffset);
    attacher->AutoAttach = false;

    GameObject* look = GameObject::Create("Sprite", &wall->GetTransform());
    // The battlements face the field: up for the player's wall, down for the opponent's.
    if (!player) look->GetTransform().SetLocalEulerAngles({0, 0, 180});
    auto* sprite = look->AddComponent<engine::SpriteRenderer>();
    sprite->sortingOrder = kWallOrder;
    // The effect goes on the sprite's object because WallController::Awake looks for it there.
    look->AddComponent<ShakeEffect>()->Degrees = 1.5f;

    auto* controller = wall->AddComponent<WallController>();
    controller->User = user;
    controller->SpriteView = sprite;
    // The side completes the picture names, for example wall_player and wall_opponent_broken.
    controller->Fixed = Art::Get("wall_" + side);
    controller->Broken = Art::Get("wall_" + side + "_broken");
    return wall;
}

} // namespace

ContextUIMap WallTemplates::HPBarEntry() {
    return {HPBarContextId, HPBarContextId};
}

void WallTemplates::Register(engine::Templates& templates) {
    templates.Register(HPBarContextId, MakeHPBar);
    templates.Register(PlayerId, [] { return MakeWall(User::Player); });
    templates.Register(OpponentId, [] { return MakeWall(User::Opponent); });
}

} // namespace tf
