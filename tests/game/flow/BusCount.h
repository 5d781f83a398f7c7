#pragma once

#include "game/core/Signals.h"

namespace FlowTest {

// Counts dispatches of bus event E while alive (one counter per event type).
template <class E>
class BusCount final {
public:
    BusCount() {
        count = 0;
        Halvex::Plink::Signals::Get<E>().AddListener(&Hit);
    }
    ~BusCount() { Halvex::Plink::Signals::Get<E>().RemoveListener(&Hit); }
    BusCount(const BusCount&) = delete;
    BusCount& operator=(const BusCount&) = delete;

    int operator()() const { return count; }

private:
    static void Hit() { ++count; }
    inline static int count = 0;
};

}  // namespace FlowTest
