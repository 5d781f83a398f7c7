/*
 * Turns dispatched events into readable trace entries. TraceDispatches installs RecordDispatch as
 * the bus observer, and while the engine trace is on it records each event under the name NameOf
 * gives. Names are kept in one unlocked map shared by all callers, so a type is demangled on its
 * first request only.
 */
#include "game/core/BusTrace.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/platform/Trace.h"

namespace Halvex::Plink {

namespace {
// Drops the namespaces of a demangled class name, keeping any template
// arguments whole: "A::B<C::D>" gives "B<C::D>".
std::string Unqualified(const std::string& name) {
    size_t start = 0;
    int depth = 0;
    for (size_t i = 0; i + 1 < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        if (name[i] == '>') --depth;
        if (depth == 0 && name[i] == ':' && name[i + 1] == ':') start = i + 2;
    }
    return name.substr(start);
}

std::string Demangle(const std::type_info& type) {
    int status = 0;
    // The demangler allocates with malloc, hence std::free as the deleter; if it fails, the raw
    // type name is used instead.
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return Unqualified(status == 0 && text ? std::string(text.get()) : std::string(type.name()));
}
}  // namespace

const std::string& BusTrace::NameOf(const std::type_info& event) {
    // References to unordered_map elements survive rehashing, so names already returned stay valid
    // as types are added.
    static std::unordered_map<std::type_index, std::string> names;
    auto [it, inserted] = names.try_emplace(std::type_index(event));
    if (inserted) it->second = Demangle(event);
    return it->second;
}

void BusTrace::TraceDispatches(bool on) { SetObserver(on ? &RecordDispatch : nullptr); }

void BusTrace::RecordDispatch(const std::type_info& event) {
    if (!Engine::Trace::IsOn()) return;
    Engine::Trace::Record(Engine::Trace::kBus, {{"name", NameOf(event)}});
}

}  // namespace Halvex::Plink
