/*
 * Makes noise with a 32-bit xorshift generator.
 */
#include "engine/audio/NoiseSource.h"

namespace Engine {

NoiseSource::NoiseSource(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}  // xorshift never leaves 0

float NoiseSource::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Maps the state from 0..2^32 to -1..1: a state of 2^31 gives 0.
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

}  // namespace Engine
