#pragma once

namespace tf {

// The game's sounds, synthesised from recipes instead of recordings: pops, clicks, coins, gear
// ticks, chimes, fanfares and the two music pieces. Registers each recipe with the engine's clip
// library under the name the audio configuration uses. A game that is heard makes every clip's
// samples ahead of their first play; a silent run never makes them.
class GameSounds {
public:
    static void Register(bool renderAhead);
};

} // namespace tf
