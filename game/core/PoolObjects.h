#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec3.h"

namespace Halvex::Common {

// A pool of reusable scene objects, each carrying a T. Concrete pools derive
// with a fixed T. Items are children of the pool's object, copied from
// `templateObject` (whose components must implement Clone), and are never
// destroyed by the pool. An item is free while its own active flag is off;
// Get hands it out inactive and the caller activates it.
template <class T>
class PoolObjects : public Engine::Component {
    static_assert(std::is_base_of_v<Engine::Component, T>, "pooled items are found by a component");

public:
    // Editor fields. (The template field cannot be called "template" in C++.)
    Engine::Weak<Engine::GameObject> templateObject;
    int size = 0;  // items built up front
    Engine::Vec3 localScale = Engine::Vec3::One();

    // Derived pools that override Awake must call this one.
    void Awake() override {
        pool.clear();
        if (size > 0) pool.reserve(static_cast<size_t>(size));
        for (int i = 0; i < size; ++i) AddNewItem();
    }

    // The first free item in creation order, else a new one. Gives none only
    // when the template is missing or carries no T.
    T* Get() {
        for (const auto& item : pool) {
            if (!item || item->gameObject().IsDestroyPending()) continue;
            if (!item->gameObject().activeSelf()) return item.Get();
        }
        return AddNewItem();
    }

    // Every item ever created, in creation order.
    const std::vector<Engine::Weak<T>>& Items() const { return pool; }

protected:
    T* AddNewItem() {
        if (!templateObject) {
            Engine::Log::Error("pool '" + gameObject().name() + "': no template to copy");
            return nullptr;
        }
        Engine::GameObject* copy = Engine::GameObject::Instantiate(*templateObject, &transform());
        copy->transform().SetLocalScale(localScale);
        copy->SetActive(false);
        T* item = copy->GetComponent<T>();
        if (!item) {
            Engine::Log::Error("pool '" + gameObject().name() + "': template '" + templateObject->name() +
                               "' has no component of the pooled type (or it cannot be cloned)");
            Engine::GameObject::Destroy(copy);
            return nullptr;
        }
        pool.emplace_back(item);
        return item;
    }

private:
    // Weak: a user may still destroy an item; the pool then skips it.
    std::vector<Engine::Weak<T>> pool;
};

}  // namespace Halvex::Common
