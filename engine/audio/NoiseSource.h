#pragma once

#include <cstdint>

namespace Engine {

// White noise from a seed: the same seed gives the same samples on every run.
class NoiseSource final {
public:
    explicit NoiseSource(uint32_t seed);

    // The next sample in [-1, 1].
    float Next();

private:
    uint32_t state_;
};

}  // namespace Engine
