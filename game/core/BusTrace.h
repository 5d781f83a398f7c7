#pragma once

#include <string>
#include <typeinfo>

namespace Halvex::Plink {

// What the bus tells the run's trace: every Dispatch calls the observer, when
// one is set, with the dispatched event's class. With none set (the default)
// a dispatch pays one load and compare and allocates nothing.
// Main thread only, like the bus.
class BusTrace final {
public:
    using Observer = void (*)(const std::type_info& event);

    BusTrace() = delete;

    static Observer observer() { return observer_; }
    // Null: back to no observer.
    static void SetObserver(Observer observer) { observer_ = observer; }

    // Sets (or clears) the observer that writes {"kind": "bus", "name": ...}
    // to Engine::Trace for each dispatch while the trace is on.
    static void TraceDispatches(bool on);

    // The event's class name without namespaces ("BeforeWinEvent"), demangled
    // once per type.
    static const std::string& NameOf(const std::type_info& event);

private:
    static void RecordDispatch(const std::type_info& event);

    static inline Observer observer_ = nullptr;
};

}  // namespace Halvex::Plink
