#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "game/core/BusTrace.h"
#include "game/core/IQuibEvent.h"

namespace Halvex::Plink {

// Base of every bus event: AQuibEvent<> dispatches with no argument,
// AQuibEvent<T> with one, AQuibEvent<T1, T2> with two.
//
// A listener is a target and one of its member functions (or a free
// function). Two listeners are equal when target and function are the same,
// so a component removes what it added by naming them again.
//
// The list is copy-on-write: adding and removing store a new list and
// Dispatch walks the one it read at its start. So a listener added during a
// dispatch is first called by the next one, and one removed during a
// dispatch is still called by it if not reached yet.
//
// A target that is an Engine::Object is held weakly: once destroyed it is
// never called, not counted, and dropped from the list at the next change.
template <class... Args>
class AQuibEvent : public IQuibEvent {
    template <class C, class M>
    static constexpr bool kMemberListener =
        std::is_member_function_pointer_v<M> && std::is_invocable_v<M, C*, const Args&...>;

public:
    using Function = void (*)(Args...);

    // Appends `method` on `target`; a null target or method does nothing.
    template <class C, class M>
        requires kMemberListener<C, M>
    void AddListener(C* target, M method) {
        if (target && method) Add(MemberListener(target, method));
    }
    // Removes the last entry with the same target and member function, if any.
    template <class C, class M>
        requires kMemberListener<C, M>
    void RemoveListener(C* target, M method) {
        if (target && method) Remove(MemberListener(target, method));
    }
    // Free functions, for listeners that are not objects.
    void AddListener(Function function) {
        if (function) Add(FreeListener(function));
    }
    void RemoveListener(Function function) {
        if (function) Remove(FreeListener(function));
    }

    // Calls every live listener, first added first, with the same arguments.
    // Allocates nothing. An exception from a listener leaves at once; the
    // listeners after it are not called and the list is unchanged. The bus
    // observer (the run's trace), if any, hears of it first.
    void Dispatch(Args... args) const {
        if (const BusTrace::Observer observer = BusTrace::observer()) observer(typeid(*this));
        // Our own reference keeps the snapshot alive while listeners replace the list.
        const std::shared_ptr<const List> list = callback_;
        if (!list) return;
        for (const Listener& listener : *list) {
            if (listener.Alive()) listener.ops->call(listener.target, listener.method, args...);
        }
    }

    // Entries whose target is alive, counting repeats.
    int ListenerCount() const {
        int count = 0;
        if (callback_) {
            for (const Listener& listener : *callback_) count += listener.Alive() ? 1 : 0;
        }
        return count;
    }

    void CleanHandlers() { callback_.reset(); }

protected:
    AQuibEvent() = default;

private:
    // A member function pointer, type-erased; 16 bytes on the Itanium ABI.
    using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;

    struct Ops {
        void (*call)(void* target, const MethodBytes& method, const Args&... args);
        bool (*sameMethod)(const MethodBytes& a, const MethodBytes& b);
        const void* methodType;  // listeners of different method types are never equal
    };

    struct Listener {
        void* target = nullptr;          // as the method expects it; null for free functions
        const void* identity = nullptr;  // address of the whole object, for equality
        Engine::Weak<const Engine::Object> life;
        bool watched = false;  // the target is an Engine::Object: call only while `life` reads alive
        const Ops* ops = nullptr;
        MethodBytes method{};

        bool Alive() const { return !watched || static_cast<bool>(life); }
        bool operator==(const Listener& other) const {
            return identity == other.identity && ops->methodType == other.ops->methodType &&
                   ops->sameMethod(method, other.method);
        }
    };
    using List = std::vector<Listener>;

    template <class M>
    static M Load(const MethodBytes& bytes) {
        M method = nullptr;
        std::memcpy(&method, bytes.data(), sizeof(M));
        return method;
    }
    template <class M>
    static MethodBytes Store(M method) {
        static_assert(sizeof(M) <= sizeof(MethodBytes) && std::is_trivially_copyable_v<M>);
        MethodBytes bytes{};
        std::memcpy(bytes.data(), &method, sizeof(M));
        return bytes;
    }
    template <class M>
    static bool SameMethod(const MethodBytes& a, const MethodBytes& b) {
        return Load<M>(a) == Load<M>(b);
    }
    template <class C, class M>
    static void CallMember(void* target, const MethodBytes& method, const Args&... args) {
        (static_cast<C*>(target)->*Load<M>(method))(args...);
    }
    static void CallFree(void*, const MethodBytes& method, const Args&... args) { Load<Function>(method)(args...); }

    template <class M>
    static constexpr char kMethodType = 0;
    template <class C, class M>
    static constexpr Ops kMemberOps{&CallMember<C, M>, &SameMethod<M>, &kMethodType<M>};
    static constexpr Ops kFreeOps{&CallFree, &SameMethod<Function>, &kMethodType<Function>};

    template <class C, class M>
    static Listener MemberListener(C* target, M method) {
        Listener listener;
        listener.target = const_cast<void*>(static_cast<const void*>(target));
        // The most derived address, so the same object named through another base is equal.
        if constexpr (std::is_polymorphic_v<C>) {
            listener.identity = dynamic_cast<const void*>(target);
        } else {
            listener.identity = target;
        }
        const Engine::Object* object = nullptr;
        if constexpr (std::is_base_of_v<Engine::Object, C>) {
            object = target;
        } else if constexpr (std::is_polymorphic_v<C>) {
            object = dynamic_cast<const Engine::Object*>(target);
        }
        listener.watched = object != nullptr;
        listener.life = object;
        listener.ops = &kMemberOps<C, M>;
        listener.method = Store(method);
        return listener;
    }
    static Listener FreeListener(Function function) {
        Listener listener;
        listener.ops = &kFreeOps;
        listener.method = Store(function);
        return listener;
    }

    // Copies the live entries (pruning dead targets) and appends.
    void Add(Listener listener) {
        auto next = std::make_shared<List>();
        if (callback_) {
            next->reserve(callback_->size() + 1);
            for (const Listener& entry : *callback_) {
                if (entry.Alive()) next->push_back(entry);
            }
        }
        next->push_back(std::move(listener));
        callback_ = std::move(next);
    }

    void Remove(const Listener& probe) {
        if (!callback_) return;
        const List& old = *callback_;
        // Only live entries may match: a dead target's address may belong to a new object now.
        std::size_t found = old.size();
        bool anyDead = false;
        for (std::size_t i = old.size(); i-- > 0;) {
            if (!old[i].Alive()) {
                anyDead = true;
            } else if (found == old.size() && old[i] == probe) {
                found = i;
            }
        }
        if (found == old.size() && !anyDead) return;
        auto next = std::make_shared<List>();
        next->reserve(old.size());
        for (std::size_t i = 0; i < old.size(); ++i) {
            if (i != found && old[i].Alive()) next->push_back(old[i]);
        }
        if (next->empty()) {
            callback_.reset();
        } else {
            callback_ = std::move(next);
        }
    }

    std::shared_ptr<const List> callback_;  // null when empty; a stored list is never changed
};

}  // namespace Halvex::Plink
