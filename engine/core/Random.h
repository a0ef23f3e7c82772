#pragma once

#include <cstdint>

namespace tf::engine {

// PCG32: small, fast and the same sequence on every platform for a given seed.
class Random {
public:
    explicit Random(uint64_t seed = 0x853c49e6748fea9bULL) { Seed(seed); }

    void Seed(uint64_t seed);
    uint32_t NextUInt();
    // Uniform in [0, 1].
    float Value();
    // Uniform in [a, b].
    float Range(float a, float b);
    // Uniform in [a, b); a when b <= a.
    int Range(int a, int b);

    // The game's shared generator: the running engine's, seeded from its configuration.
    static Random& Shared();

private:
    uint64_t state = 0;
    uint64_t inc = 0;
};

} // namespace tf::engine
