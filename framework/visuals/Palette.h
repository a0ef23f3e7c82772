/*
 * Fixed colours as compile-time constants, plus Shade, which derives lighter and darker variants
 * from them, so a picture's highlights and shadows follow when its base colour changes.
 */
#pragma once

#include "engine/core/Math.h"

// The look's colours that the game and the merge grid share.
namespace tf::Palette {

using engine::Color;

inline constexpr Color kBackgroundBottom = Color::Hex(0x1E2430);
inline constexpr Color kBackgroundTop = Color::Hex(0x2A3242);
inline constexpr Color kTileDark = Color::Hex(0x3A4456);
inline constexpr Color kTileLight = Color::Hex(0x434E62);
inline constexpr Color kBrass = Color::Hex(0xC9A227);
inline constexpr Color kBrassShadow = Color::Hex(0x8C6F17);
inline constexpr Color kCopper = Color::Hex(0xC8703A);
inline constexpr Color kSteel = Color::Hex(0xA9B4C2);
inline constexpr Color kPlayer = Color::Hex(0x2BB3A3);
inline constexpr Color kGold = Color::Hex(0xF2C14E);
inline constexpr Color kWarning = Color::Hex(0xFF3B30);
inline constexpr Color kGain = Color::Hex(0x34C759);
inline constexpr Color kOutline = Color::Hex(0x141821);

// Towards white (amount > 0) or black (amount < 0), keeping alpha.
inline constexpr Color Shade(Color c, float amount) {
    // Shade(c, -0.25f) picks black and moves a quarter of the way to it. An amount of 0 also picks
    // black, but with t = 0 the colour stays as it is.
    Color to = amount > 0 ? Color::White() : Color::Black();
    float t = amount > 0 ? amount : -amount;
    return Color::Lerp(c, to.WithAlpha(c.a), t);
}

} // namespace tf::Palette
