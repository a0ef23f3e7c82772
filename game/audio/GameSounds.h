#pragma once

namespace tf {

// The game's sounds, synthesised from recipes instead of recordings: pops, clicks, coins, gear
// ticks, chimes, fanfares and the two music pieces. Registers each recipe with the engine's clip
// library under the name the audio configuration uses, and builds every clip at once.
class GameSounds {
public:
    static void Register();
};

} // namespace tf
