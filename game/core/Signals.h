#pragma once

#include <memory>
#include <type_traits>
#include <typeinfo>

#include "game/core/IQuibEvent.h"

namespace Halvex::Plink {

// The registry of bus events: one instance per event class, created on first
// request and kept until the process ends, across every scene change.
// Main thread only; no locks.
class Signals final {
public:
    Signals() = delete;

    template <class T>
    static T& Get() {
        static_assert(std::is_base_of_v<IQuibEvent, T>, "Signals holds bus events only");
        return static_cast<T&>(Find(typeid(T), &Make<T>));
    }

private:
    using Factory = std::unique_ptr<IQuibEvent> (*)();

    template <class T>
    static std::unique_ptr<IQuibEvent> Make() {
        return std::make_unique<T>();
    }
    // One lookup in the hub; `make` runs only when the type is not there yet.
    static IQuibEvent& Find(const std::type_info& type, Factory make);
};

}  // namespace Halvex::Plink
