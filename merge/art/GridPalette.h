/*
 * Holds compile-time colour constants, written as red, green and blue hex bytes, in a namespace of
 * their own so that equal names elsewhere don't clash.
 */
#pragma once

#include "engine/core/Math.h"

// The merge grid's colours, those of the game's look.
namespace tf::GridPalette {

using engine::Color;

// The two tiles differ by only 9, 10 and 12 in red, green and blue.
inline constexpr Color kTileDark = Color::Hex(0x3A4456);
inline constexpr Color kTileLight = Color::Hex(0x434E62);
inline constexpr Color kBrass = Color::Hex(0xC9A227);
inline constexpr Color kBrassShadow = Color::Hex(0x8C6F17);
inline constexpr Color kCopper = Color::Hex(0xC8703A);
inline constexpr Color kSteel = Color::Hex(0xA9B4C2);
inline constexpr Color kTeal = Color::Hex(0x2BB3A3);
inline constexpr Color kGold = Color::Hex(0xF2C14E);
inline constexpr Color kGain = Color::Hex(0x34C759);
inline constexpr Color kWarning = Color::Hex(0xFF3B30);
inline constexpr Color kInk = Color::Hex(0x141821);

} // namespace tf::GridPalette
