#pragma once

#include "framework/visuals/Palette.h"

// The game's own colours, beside the shared ones.
namespace tf::Palette {

using engine::Color;

inline constexpr Color kOpponent = Color::Hex(0xD2464B);
inline constexpr Color kStone = Color::Hex(0x8A8F99);
inline constexpr Color kMortar = Color::Hex(0x4B4F58);
inline constexpr Color kWood = Color::Hex(0x8B5A2B);
inline constexpr Color kBlade = Color::Hex(0xDDE3EA);

} // namespace tf::Palette
