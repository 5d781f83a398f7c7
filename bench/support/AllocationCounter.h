#pragma once

namespace Bench {

// Every allocation of the benchmark process so far (operator new is replaced
// in AllocationCounter.cpp), so a benchmark can report its own per call.
class AllocationCounter final {
public:
    static long Count();
};

}  // namespace Bench
