// Finding a component on an object that holds several: by GetComponent (a
// final type is matched by its type id) beside the dynamic_cast walk every
// lookup used to make, for a hit on the last component and for a miss.

#include <benchmark/benchmark.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace Engine;

namespace {

class Base : public Component {};
class A final : public Base {};
class B final : public Base {};
class C final : public Base {};
class D final : public Base {};
class Wanted final : public Base {};
class Missing final : public Base {};

GameObject* Crowded() {
    GameObject* object = GameObject::Create("crowded");
    object->AddComponent<A>();
    object->AddComponent<B>();
    object->AddComponent<C>();
    object->AddComponent<D>();
    object->AddComponent<Wanted>();
    return object;
}

template <class T>
T* WalkWithDynamicCast(const GameObject& object) {
    for (const auto& c : object.components()) {
        if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
    }
    return nullptr;
}

void BM_GetComponent(benchmark::State& state) {
    World world;
    const GameObject* object = Crowded();
    for (auto _ : state) {
        benchmark::DoNotOptimize(object->GetComponent<Wanted>());
        benchmark::DoNotOptimize(object->GetComponent<Missing>());
    }
}
BENCHMARK(BM_GetComponent);

void BM_DynamicCastWalk(benchmark::State& state) {
    World world;
    const GameObject* object = Crowded();
    for (auto _ : state) {
        benchmark::DoNotOptimize(WalkWithDynamicCast<Wanted>(*object));
        benchmark::DoNotOptimize(WalkWithDynamicCast<Missing>(*object));
    }
}
BENCHMARK(BM_DynamicCastWalk);

}  // namespace
