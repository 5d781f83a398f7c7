#include "engine/core/Random.h"

namespace Engine {

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Own arithmetic rather than std distributions, whose output differs between libraries.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(engine_() % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    double unit = static_cast<double>(engine_() >> 11) / static_cast<double>((uint64_t{1} << 53) - 1);
    return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * unit);
}

}  // namespace Engine
