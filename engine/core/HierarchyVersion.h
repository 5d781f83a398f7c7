#pragma once

#include <cstdint>

namespace Engine {

// Moves on whenever the set of active components or their order may have changed,
// so a world rebuilds its per-frame list of them only after such a change.
class HierarchyVersion final {
public:
    static void Bump() { ++value_; }
    static uint64_t Value() { return value_; }

private:
    static inline uint64_t value_ = 0;
};

}  // namespace Engine
