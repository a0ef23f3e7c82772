/*
 * Implements a PCG32 generator whose whole sequence follows from its 64-bit state and increment;
 * floats and ranges are scaled from its 32-bit draws.
 */
#include "engine/core/Random.h"

#include "engine/core/Context.h"

namespace tf::engine {

void Random::Seed(uint64_t seed) {
    state = 0;
    // The increment must be odd for the full period: seed 5 gives 11.
    inc = (seed << 1u) | 1u;
    NextUInt();
    state += seed;
    NextUInt();
}

uint32_t Random::NextUInt() {
    uint64_t old = state;
    state = old * 6364136223846793005ULL + inc;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    // The mask turns a shift by 32, undefined and reached when rot is 0, into a shift by 0.
    return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
}

float Random::Value() {
    return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float a, float b) {
    return a + (b - a) * Value();
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    // Widened first, as b - a can overflow int. For Range(0, 6), a draw of 0x80000000 then picks
    // 3.
    auto span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    // Lemire's multiply-shift keeps the draw unbiased enough for game use without a loop.
    uint64_t pick = (static_cast<uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(a + static_cast<int64_t>(pick));
}

namespace {
struct SharedRandom {
    Random random;
};
} // namespace

Random& Random::Shared() {
    return Context::Current().Owned<SharedRandom>().random;
}

} // namespace tf::engine
