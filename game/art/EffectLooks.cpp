/*
 * Plain presets: each function returns a new ParticleLook and keeps no state. The values are given
 * by position, so they depend on the order of ParticleLook's members, and numbers put in the wrong
 * order could still compile.
 */
#include "game/art/EffectLooks.h"

#include "game/art/Palette.h"

namespace tf {

using engine::Color;
using Look = engine::ParticleLook;
using Shape = Look::Shape;
using Motion = Look::Motion;

Look EffectLooks::Trail() {
    return {Shape::Dot, Motion::Outward, 45, 0, 0, 0.08f, 0.16f, Color::White().WithAlpha(0.7f)};
}

Look EffectLooks::Heal() {
    // Takes the shared palette green, so changing kGain recolours this effect along with the other
    // users of that colour.
    return {Shape::Plus, Motion::Rising, 10, 3, 1.4f, 0.5f, 0.22f, Palette::kGain};
}

Look EffectLooks::Buff() {
    return {Shape::Arrow, Motion::Rising, 8, 3, 1.6f, 0.5f, 0.24f, Color::Hex(0xFF9F2E)};
}

Look EffectLooks::Stars() {
    return {Shape::Star, Motion::Outward, 3, 8, 2.8f, 0.2f, 0.3f, Palette::kGold};
}

Look EffectLooks::Merge() {
    return {Shape::Spark, Motion::Outward, 0, 18, 5.5f, 0.15f, 0.12f, Color::Hex(0xFFE08A)};
}

Look EffectLooks::Hit() {
    return {Shape::Spark, Motion::Outward, 0, 6, 4, 0.1f, 0.09f, Color::White()};
}

Look EffectLooks::Death() {
    return {Shape::Dot, Motion::Rising, 0, 12, 1.2f, 0.5f, 0.28f, Color::Hex(0xB8BEC8, 0.8f)};
}

Look EffectLooks::Landing() {
    return {Shape::Dot, Motion::Outward, 0, 10, 2.5f, 0.3f, 0.2f, Color::Hex(0xD9D2C0, 0.75f)};
}

} // namespace tf
