/*
 * Register stores one factory per template id, and the objects are built only when such a factory
 * runs. Unit factories combine a data record, which gives health and reach, with a Look, which
 * gives picture, size, mass and shot. A reach of kRangedReach or more both names a projectile on
 * the unit and registers a template under that name, so the two tests must agree. The trail and
 * the ring effects share one fading builder, which differs by lifetime, pooling and optional
 * particles.
 */
#include "game/units/UnitTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Painter.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/PictureCache.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/core/AutoDestroy.h"
#include "game/art/Art.h"
#include "game/art/EffectLooks.h"
#include "game/art/Palette.h"
#include "game/config/UnitData.h"
#include "game/effects/EffectTemplates.h"
#include "game/health/HPController.h"
#include "game/health/ShakeEffect.h"
#include "game/units/EffectFade.h"
#include "game/units/UnitBaseAI.h"
#include "game/units/UnitProjectileController.h"

#include <optional>
#include <string_view>

namespace tf {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

namespace {

// Trail, unit, projectile and effect rise in this order. An effect's particles take kEffectOrder +
// 1, that is 56, one above their own ring.
constexpr int kTrailOrder = 35;
constexpr int kUnitOrder = 40;
constexpr int kProjectileOrder = 50;
constexpr int kEffectOrder = 55;

struct Shot {
    const char* picture;
    float movementTime;
    float aoe;
    const char* aoeVFX;
};
constexpr Shot kArrow{"projectile_arrow", 0.7f, 0, ""};
// The radius of 1.5 makes the orb hit an area, where the arrow's 0 means a single target.
constexpr Shot kOrb{"projectile_orb", 0.9f, 1.5f, "OrbBurst"};

// A unit that can reach kRangedReach needs a shot here, because Register dereferences the pointer
// when it builds the projectile.
struct Look {
    std::string_view unit;
    const char* art; // the type mark drawn on the body
    float scale;
    float mass;
    const Shot* shot; // for ranged units
};
constexpr Look kLooks[] = {
    {"soldier", "soldier", 1, 1, &kArrow},   {"archer", "archer", 1, 1, &kArrow},
    {"berserker", "axe", 1.05f, 1, &kArrow}, {"spearman", "spear", 1, 1, &kArrow},
    {"knight", "shield", 1.15f, 2, &kArrow}, {"healer", "staff", 1, 1, &kOrb},
    {"giant", "axe", 1.4f, 4, &kArrow},      {"warchief", "shield", 1.2f, 2, &kArrow},
};

// An id without an entry gets the first look, the soldier's, so a new unit record still yields a
// complete body and, if ranged, an arrow. Keep a usable default in first place.
const Look& LookOf(std::string_view unit) {
    for (auto& look : kLooks)
        if (look.unit == unit) return look;
    return kLooks[0];
}

GameObject* MakeUnit(const UnitData& data, bool player) {
    const Look& look = LookOf(data.Id);
    const char* side = player ? "player" : "opponent";
    GameObject* root = GameObject::Create(data.Id + "_" + side);

    auto* ai = root->AddComponent<UnitBaseAI>();
    ai->id = data.Id;
    // Uses the same threshold as Register, so the id stored here has a template behind it. A reach
    // of exactly 4 counts as ranged.
    if (data.Range >= UnitTemplates::kRangedReach) ai->Projectile = UnitTemplates::ProjectileId(data.Id);

    // Off until the unit lands.
    auto* body = root->AddComponent<engine::Rigidbody2D>();
    body->SetFreezeRotation(true);
    body->SetMass(look.mass);
    body->SetSimulated(false);
    auto* shape = root->AddComponent<engine::CircleCollider2D>();
    // The look's scale is set on the sprite child and not on the root, so the collider has to be
    // scaled by hand: a giant gets 0.48 * 1.4 = 0.672.
    shape->SetRadius(UnitTemplates::kBodyRadius * look.scale);
    shape->SetEnabled(false);

    auto* hp = root->AddComponent<HPController>();
    hp->HP = data.BaseHealth;
    hp->DestroyIfDead = true;
    hp->OnHitSFX = "unit_hit";
    hp->OnDeathSFX = "unit_death";
    hp->OnHitVFX = EffectTemplates::HitEffect;
    hp->OnDeathVFX = EffectTemplates::DeathEffect;

    // Size and facing belong to this child. The root, which carries the rigid body and collider,
    // keeps its own scale and rotation, so turning the opponent's picture doesn't turn its body.
    GameObject* view = GameObject::Create("Sprite", &root->GetTransform());
    view->GetTransform().SetLocalScale({look.scale, look.scale, 1});
    // Each side looks towards the other.
    if (!player) view->GetTransform().SetLocalEulerAngles({0, 0, 180});
    auto* sprite = view->AddComponent<engine::SpriteRenderer>();
    // The key uses the art name, not the unit id: the berserker and the giant both ask for
    // "unit_axe_player" and differ only by scale.
    sprite->sprite = Art::Get(std::string("unit_") + look.art + "_" + side);
    sprite->sortingOrder = kUnitOrder;
    view->AddComponent<ShakeEffect>();
    ai->SpriteView = sprite;
    return root;
}

GameObject* MakeProjectile(const Shot& shot) {
    GameObject* root = GameObject::Create("projectile");
    auto* projectile = root->AddComponent<UnitProjectileController>();
    projectile->MovementTime = shot.movementTime;
    projectile->AoE = shot.aoe;
    projectile->AoEVFX = shot.aoeVFX;
    auto* sprite = root->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = Art::Get(shot.picture);
    sprite->sortingOrder = kProjectileOrder;
    return root;
}

engine::PicturePtr Disc(const char* name, Color colour, bool ring) {
    // The name alone is the cache key, so each combination of colour and shape needs its own name;
    // a second call with a used name would get the first picture. At 64 pixels per unit the
    // picture is one unit wide.
    return engine::PictureCache::GetOrCreate(name, [=] {
        engine::Picture picture(64, 64, 64);
        engine::Painter paint(picture);
        if (ring)
            paint.FillRing({32, 32}, 31, 25, colour);
        else
            paint.FillCircle({32, 32}, 31, colour);
        return picture;
    });
}

// Fades out over its lifetime; pooled effects switch off for reuse, the trail goes for good. With a
// particle look, a burst of those particles comes with it.
GameObject* MakeFading(const char* name, engine::PicturePtr picture, float lifetime, bool pooled,
                       std::optional<engine::ParticleLook> particles = std::nullopt) {
    GameObject* root = GameObject::Create(name);
    auto* sprite = root->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = std::move(picture);
    // Pooling also decides the layer: the pooled rings lie above units and projectiles, the
    // unpooled trail below both.
    sprite->sortingOrder = pooled ? kEffectOrder : kTrailOrder;
    auto* fade = root->AddComponent<EffectFade>();
    fade->Sprite = sprite;
    fade->Lifetime = lifetime;
    if (particles) {
        GameObject* child = GameObject::Create("Particles", &root->GetTransform());
        auto* emitter = child->AddComponent<engine::ParticleEmitter>();
        emitter->looping = false;
        // Emission takes the first half of the effect: with a lifetime of 0.6 the emitter runs for
        // 0.3, while each particle is given the full 0.6.
        emitter->duration = lifetime / 2;
        emitter->startLifetime.constant = lifetime;
        auto* look = child->AddComponent<engine::ParticleRenderer>();
        look->look = *particles;
        look->sortingOrder = kEffectOrder + 1;
    }
    // Gathers the particles, so that each reuse plays them again.
    auto* lifespan = root->AddComponent<AutoDestroy>();
    lifespan->destroyAfter = lifetime;
    lifespan->checkForParticles = particles.has_value();
    lifespan->disableInsteadOfDestroy = pooled;
    return root;
}

} // namespace

void UnitTemplates::Register(engine::Templates& templates, const std::vector<const UnitData*>& units) {
    for (const UnitData* unit : units) {
        // The factories run later, so each captures its own copy of the record and doesn't depend
        // on the caller's pointer staying valid. The list must hold no null entries.
        UnitData data = *unit;
        templates.Register(data.Id + "_player", [data] { return MakeUnit(data, true); });
        templates.Register(data.Id + "_opponent", [data] { return MakeUnit(data, false); });
        if (data.Range >= kRangedReach) {
            // Capturing a bare pointer is enough, since the shots are constants that live as long
            // as the program.
            const Shot* shot = LookOf(data.Id).shot;
            templates.Register(ProjectileId(data.Id), [shot] { return MakeProjectile(*shot); });
        }
    }
    templates.Register(TrailId, [] {
        GameObject* trail = MakeFading(TrailId, Disc("unit_trail_dot", Color::White(), false), 1, false);
        // Shrinks the one-unit dot to 0.6 of a unit without needing a picture of its own.
        trail->GetTransform().SetLocalScale({0.6f, 0.6f, 1});
        return trail;
    });
    templates.Register(HealEffectId, [] {
        return MakeFading(HealEffectId, Disc("unit_heal_ring", Palette::kGain, true), 0.6f, true,
                          EffectLooks::Heal());
    });
    templates.Register(BuffEffectId, [] {
        return MakeFading(BuffEffectId, Disc("unit_buff_ring", Palette::kCopper, true), 0.6f, true,
                          EffectLooks::Buff());
    });
    templates.Register(BurstEffectId, [] {
        // Passes no particle look, so this effect is the ring alone and ends sooner than the heal
        // and buff rings, after 0.4 instead of 0.6.
        return MakeFading(BurstEffectId, Disc("orb_burst_ring", Color::Hex(0xB894FF), true), 0.4f, true);
    });
}

} // namespace tf
