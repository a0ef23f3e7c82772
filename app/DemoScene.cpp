/*
 * Builds a fixed scene of the game's pictures, with small components that keep parts of it moving.
 * RegisterDemoScene hands Build to the scene registry; Build then places everything through the
 * helpers above it, which create one object each or combine others into gears, spawners and
 * boards. Cell turns board coordinates into world positions, so pieces and tiles line up. After
 * that the components run by themselves, each on its own clock of summed frame times. Sorting
 * orders rise from the background at -100 through tiles, gears, units and effects to the labels at
 * 50.
 */
#include "app/DemoScene.h"

#include "app/SceneRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/time/Time.h"
#include "game/art/Art.h"
#include "game/art/EffectLooks.h"

#include <cmath>
#include <string>

namespace tf::app {

using namespace engine;

namespace {

// Distance between the centres of neighbouring cells, in world units.
constexpr float kCell = 2.4f;

// Turns its object: smoothly, or in quarter steps like the ticking gear.
class DemoSpin : public Component {
public:
    // The angle falls as time passes for a positive speed and rises for a negative one. Not used
    // when stepSeconds is above 0.
    float degreesPerSecond = 45;
    float stepSeconds = 0; // > 0: a quarter turn each step
    void Update() override {
        elapsed += Time::DeltaTime();
        // Worked out from the total time instead of being added up per frame, so the steps do not
        // drift with uneven frames. With steps of 0.4 s, 1.0 s gives floor(2.5) = 2 quarter turns,
        // or -180 degrees. The test for a positive step also keeps 0 out of the division.
        float angle =
            stepSeconds > 0 ? -90.0f * std::floor(elapsed / stepSeconds) : -degreesPerSecond * elapsed;
        GetTransform().SetLocalEulerAngles({0, 0, angle});
    }

private:
    float elapsed = 0;
};

// Pulses a white hit flash through its sprite's material.
class DemoFlash : public Component {
public:
    // The sprite gets a material of its own, so that the flash does not show on others. A
    // SpriteRenderer must already be on the object, and Update needs the material made here.
    void Start() override {
        material = std::make_shared<Material>();
        GetComponent<SpriteRenderer>()->material = material;
    }
    void Update() override {
        elapsed += Time::DeltaTime();
        // A cycle of 1.2 s: the overlay starts at 1, is 0.5 after 0.25 s and reaches 0 at 0.5 s.
        // The max holds it at 0 for the remaining 0.7 s, where the formula would go negative.
        material->overlayAmount = std::max(0.0f, 1 - std::fmod(elapsed, 1.2f) / 0.5f);
    }

private:
    MaterialPtr material;
    float elapsed = 0;
};

// Plays its effect again and again, as merges and hits would.
class DemoReplay : public Component {
public:
    // Seconds between two plays. The first replay comes this long after the start, as Effect has
    // already played the emitter once.
    float every = 1.5f;
    void Update() override {
        elapsed += Time::DeltaTime();
        if (elapsed < every) return;
        elapsed = 0;
        // The emitter must sit on the same object; Effect adds it before this component.
        auto* emitter = GetComponent<ParticleEmitter>();
        emitter->Stop();
        emitter->Play();
    }

private:
    float elapsed = 0;
};

// Sets up the emitter and its renderer fully before the first Play. With replay a DemoReplay
// starts the effect again at intervals; without it Play is called this one time.
void Effect(const engine::ParticleLook& look, Vec3 at, float lifetime, bool replay,
            Color tint = Color::White()) {
    auto* go = GameObject::Create("effect");
    go->GetTransform().SetPosition(at);
    auto* emitter = go->AddComponent<ParticleEmitter>();
    emitter->startLifetime.constant = lifetime;
    auto* r = go->AddComponent<ParticleRenderer>();
    r->look = look;
    r->color = tint;
    r->sortingOrder = 35;
    if (replay) go->AddComponent<DemoReplay>();
    emitter->Play();
}

// The picture's name serves both as the object's name and as the key for Art. The position is
// local, so it is a world position when there is no parent. The renderer is returned so that
// callers can go on to tint, turn or extend the sprite.
SpriteRenderer* Sprite(const std::string& picture, Vec3 at, int order, Transform* parent = nullptr) {
    auto* go = GameObject::Create(picture, parent);
    go->GetTransform().SetLocalPosition(at);
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = tf::Art::Get(picture);
    r->sortingOrder = order;
    return r;
}

TextRenderer* Label(const std::string& text, Vec3 at, float size, int order = 50) {
    auto* go = GameObject::Create("label");
    go->GetTransform().SetPosition(at);
    auto* t = go->AddComponent<TextRenderer>();
    t->text = text;
    t->fontSize = size;
    t->sortingOrder = order;
    return t;
}

// Centre of a cell on a board of 6 by 4, where 2.5 and 1.5 are the middle column and row. Around
// the player's centre (0, -9.6), cell (2, 1) lies at (-1.2, -10.8). Mirrored flips both axes, a
// half turn: around (0, 9.6), cell (3, 2) lies at (-1.2, 8.4).
Vec3 Cell(Vec3 boardCentre, int x, int y, bool mirrored) {
    float dx = (x - 2.5f) * kCell, dy = (y - 1.5f) * kCell;
    return boardCentre + Vec3{mirrored ? -dx : dx, mirrored ? -dy : dy};
}

// The holder carries the position and the wheel below it carries the spin, so DemoSpin turns the
// wheel about the holder's place. A step above 0 makes the speed meaningless, which is why the
// tickers pass 0 for it.
void Gear(const std::string& picture, Vec3 at, float speed, float step = 0) {
    auto* holder = GameObject::Create("gear");
    holder->GetTransform().SetPosition(at);
    auto* wheel = Sprite(picture, {}, 10, &holder->GetTransform());
    auto* spin = wheel->GetGameObject().AddComponent<DemoSpin>();
    spin->degreesPerSecond = speed;
    spin->stepSeconds = step;
}

// Stacks one plate per level and puts the unit's icon above them: at level 3 the plates are 0.15,
// 0.37 and 0.59 above the centre and the icon 1.01. Plates and icon are objects of their own, so
// they stay upright while the gear turns.
void Spawner(const std::string& unit, int level, Vec3 at, float speed) {
    Gear("gear_spawner_" + std::to_string(level), at, speed);
    for (int i = 0; i < level; ++i)
        Sprite("gear_plate", at + Vec3{0, 0.15f + 0.22f * i}, 11);
    Sprite("unit_icon_" + unit, at + Vec3{0, 0.35f + 0.22f * level}, 12);
}

// Colours alternate by the parity of x + y. The half turn maps x + y to 8 - (x + y), which has the
// same parity, so both boards show the same pattern.
void Board(Vec3 centre, bool mirrored) {
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 4; ++y)
            Sprite((x + y) % 2 ? "tile_light" : "tile_dark", Cell(centre, x, y, mirrored), 0);
}

void Build() {
    auto* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetPosition({0, 0, -10});
    cameraObject->AddComponent<Camera>()->orthographicSize = 20;
    Sprite("background", {}, -100)->GetTransform().SetLocalScale({32, 1.6f, 1});

    // The boards lie at equal distances above and below the middle, which leaves the field around
    // y = 0 to the units.
    const Vec3 opponentBoard{0, 9.6f}, playerBoard{0, -9.6f};
    Board(opponentBoard, true);
    Board(playerBoard, false);
    Sprite("wall_opponent_broken", {0, 17.2f}, 5)->GetTransform().SetEulerAngles({0, 0, 180});
    Sprite("wall_player", {0, -17.2f}, 5);

    // Player: a ticker driving spawners and a multiplier; the opponent mirrors a smaller setup.
    Gear("gear_ticker", Cell(playerBoard, 2, 1, false), 0, 0.4f);
    Spawner("soldier", 1, Cell(playerBoard, 1, 1, false), -60);
    Spawner("archer", 3, Cell(playerBoard, 2, 2, false), -60);
    Gear("gear_multiplier_2", Cell(playerBoard, 3, 1, false), -50);
    Gear("gear_multiplier_4", Cell(playerBoard, 4, 1, false), 50);
    Gear("gear_ticker", Cell(opponentBoard, 3, 2, true), 0, 0.4f);
    Spawner("soldier", 2, Cell(opponentBoard, 2, 2, true), 60);
    Gear("gear_multiplier_1", Cell(opponentBoard, 4, 2, true), -60);

    // The field between the walls: both sides' units facing each other, shots in the air.
    const char* types[] = {"soldier", "archer", "shield", "staff", "axe", "spear"};
    // Columns run from -8.5 to 8.5 in steps of 3.4. The opponent's units stand 1.2 further right,
    // so the two rows are staggered.
    for (int i = 0; i < 6; ++i) {
        float x = -8.5f + i * 3.4f;
        Sprite(std::string("unit_") + types[i] + "_player", {x, -2.6f}, 20);
        Sprite(std::string("unit_") + types[i] + "_opponent", {x + 1.2f, 2.6f}, 20)
            ->GetTransform()
            .SetEulerAngles({0, 0, 180});
    }
    // Placed on the opponent's first soldier (-8.5 + 1.2 = -7.3) and one order above it, so the
    // flash shows on top.
    Sprite("unit_soldier_opponent", {-7.3f, 2.6f}, 21)->GetGameObject().AddComponent<DemoFlash>();
    Sprite("projectile_arrow", {-3.5f, 0}, 25)->GetTransform().SetEulerAngles({0, 0, -20});
    Sprite("projectile_orb", {6.4f, 0.4f}, 25);
    Sprite("arrow_indicator", Cell(playerBoard, 2, 1, false) + Vec3{0, 1.9f}, 30)->color =
        Color::Hex(0x34C759);

    // The effects are tied to pieces by position alone: the merge to the multiplier in cell (4,
    // 1), heal and buff to the player's second and fourth units at x = -5.1 and 1.7, the trail to
    // the arrow. Moving one of those means moving its effect too.
    Effect(EffectLooks::Merge(), Cell(playerBoard, 4, 1, false), 0.5f, true);
    Effect(EffectLooks::Heal(), {-5.1f, -2.6f}, 1.0f, false);
    Effect(EffectLooks::Buff(), {1.7f, -2.6f}, 1.0f, false);
    Effect(EffectLooks::Stars(), {0, 15}, 0.9f, true);
    Effect(EffectLooks::Trail(), {-3.5f, 0}, 0.4f, false, Color::Hex(0x2BB3A3));

    // A heads-up row of icons and labels.
    Sprite("icon_star", {-9.2f, 19}, 40);
    Sprite("icon_star", {-8.1f, 19}, 40)->color = Color::Hex(0x555B66);
    Label("<b>Round 1</b>", {0, 19.2f}, 1.3f);
    Sprite("icon_arena", {9.2f, 19}, 40);
    Sprite("icon_cog", {6.2f, -19}, 40);
    Label("<color=#F2C14E><b>12</b></color>", {7.6f, -19}, 1.0f)->alignment = TextAlignment::Left;
    Sprite("icon_soft_currency", {-9.2f, -19}, 40);
    Label("1.2K", {-8.4f, -19}, 1.0f)->alignment = TextAlignment::Left;
    Label("Fight!", {0, 0}, 1.6f)->color = Color::Hex(0xF2C14E);
}

} // namespace

void RegisterDemoScene(SceneManager& scenes) {
    SceneRegistry::RegisterScene(scenes, kDemoScene, Build);
}

} // namespace tf::app
