#include "engine/core/World.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/HierarchyVersion.h"
#include "engine/core/Scene.h"

namespace Engine {

namespace {
World* gCurrent = nullptr;

void CollectActive(GameObject& object, std::vector<Component*>& out) {
    if (!object.activeInHierarchy()) return;
    for (const auto& c : object.components()) {
        if (c->isActiveAndEnabled()) out.push_back(c.get());
    }
    for (size_t i = 0; i < object.transform().childCount(); ++i) {
        CollectActive(object.transform().GetChild(i).gameObject(), out);
    }
}
}  // namespace

World::World(uint64_t seed) : previous_(gCurrent), random_(seed) { gCurrent = this; }

World::~World() {
    // Objects first, with their OnDisable/OnDestroy, while systems still exist.
    scenes_.DestroyAll();
    ProcessDestroys();
    systems_.clear();
    gCurrent = previous_;
}

World& World::Current() {
    assert(gCurrent && "no engine world exists");
    return *gCurrent;
}

bool World::HasCurrent() { return gCurrent != nullptr; }

std::vector<Component*> World::ActiveComponents() const { return ActiveSnapshot()->all; }

std::shared_ptr<const World::ActiveList> World::ActiveSnapshot() const {
    CurrentActive();
    return active_;
}

const World::ActiveList& World::CurrentActive() const {
    // A frame runs several phases over the same objects; walking the whole tree
    // for each made a long hint trail cost its length on every frame.
    if (active_ && activeVersion_ == HierarchyVersion::Value()) return *active_;
    if (busyWalks_ > 0 && active_) retired_.push_back(std::move(active_));
    auto out = std::make_shared<ActiveList>();
    for (Scene* scene : scenes_.LoadedScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) CollectActive(*root, out->all);
    }
    for (size_t i = 0; i < out->all.size(); ++i) {
        if (!out->all[i]->IdleEachFrame()) out->busy.push_back(i);
    }
    activeVersion_ = HierarchyVersion::Value();
    active_ = std::move(out);
    return *active_;
}

void World::ForEachActiveComponent(const std::function<void(Component&)>& call) const {
    // A snapshot: components enabled during the walk wait for the next one.
    // Nothing is freed before the end of the frame, so the pointers hold.
    const auto snapshot = ActiveSnapshot();
    for (Component* c : snapshot->all) {
        if (c->isActiveAndEnabled()) call(*c);
    }
}

template <class Call>
void World::ForEachBusyComponent(Call&& call) const {
    // The same walk as ForEachActiveComponent, passing by the idle. Once anything
    // changes on the way an idle one may have work again, so the rest is walked whole.
    struct Walk {
        const World& world;
        explicit Walk(const World& w) : world(w) { ++world.busyWalks_; }
        ~Walk() {
            if (--world.busyWalks_ == 0) world.retired_.clear();
        }
    } walk(*this);
    const ActiveList& snapshot = CurrentActive();
    const uint64_t version = HierarchyVersion::Value();
    size_t next = 0;
    for (size_t index : snapshot.busy) {
        if (HierarchyVersion::Value() != version) break;
        next = index + 1;
        if (Component* c = snapshot.all[index]; c->isActiveAndEnabled()) call(*c);
    }
    if (HierarchyVersion::Value() == version) return;
    for (size_t i = next; i < snapshot.all.size(); ++i) {
        if (Component* c = snapshot.all[i]; c->isActiveAndEnabled()) call(*c);
    }
}

void World::ForEachSystem(void (WorldSystem::*hook)(World&)) {
    // By index: a hook may create a system, which grows the list.
    for (size_t i = 0; i < systems_.size(); ++i) (systems_[i].system.get()->*hook)(*this);
}

void World::RunPhase(void (Component::*hook)()) {
    ForEachBusyComponent([hook](Component& c) { (c.*hook)(); });
}

void World::Tick(double realSeconds) {
    double unscaled = std::clamp(realSeconds, 0.0, static_cast<double>(Time::kMaximumDeltaTime));
    time_.unscaledDeltaTime = static_cast<float>(unscaled);
    time_.deltaTime = static_cast<float>(unscaled * time_.timeScale);
    time_.unscaledTime += unscaled;
    time_.time += unscaled * time_.timeScale;
    ++time_.frameCount;

    ForEachSystem(&WorldSystem::BeginFrame);
    RunFixedSteps();
    ForEachBusyComponent([](Component& c) { c.RunStartIfNeeded(); });
    RunPhase(&Component::Update);
    ForEachBusyComponent([this](Component& c) { c.StepRoutines(time_); });
    ForEachSystem(&WorldSystem::AfterRoutines);
    RunPhase(&Component::LateUpdate);
    ForEachSystem(&WorldSystem::Render);
    ProcessDestroys();
    scenes_.ProcessEndOfFrame();
    ProcessDestroys();
    ForEachSystem(&WorldSystem::EndOfFrame);
}

void World::RunFixedSteps() {
    fixedAccumulator_ += static_cast<double>(time_.deltaTime);
    const double step = time_.fixedDeltaTime;
    float frameDelta = time_.deltaTime;
    // The epsilon keeps float frame steps from dropping a step now and then.
    while (fixedAccumulator_ + 1e-7 >= step) {
        fixedAccumulator_ -= step;
        time_.fixedTime += step;
        time_.inFixedStep = true;
        time_.deltaTime = time_.fixedDeltaTime;
        RunPhase(&Component::FixedUpdate);
        ForEachSystem(&WorldSystem::AfterFixedUpdate);
        time_.inFixedStep = false;
        time_.deltaTime = frameDelta;
    }
}

void World::TickFrames(int frames, double frameSeconds) {
    for (int i = 0; i < frames; ++i) Tick(frameSeconds);
}

void World::TickSeconds(double seconds, double frameSeconds) {
    int frames = static_cast<int>(seconds / frameSeconds + 0.5);
    TickFrames(frames, frameSeconds);
}

void World::QueueDestroy(GameObject* object) { destroyObjects_.emplace_back(object); }
void World::QueueDestroy(Component* component) { destroyComponents_.emplace_back(component); }

void World::ProcessDestroys() {
    // Handlers may destroy more; keep going until nothing is queued.
    while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& weak : components) {
            if (Component* c = weak.Get()) c->gameObject().DestroyComponentNow(c);
        }
        auto objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& weak : objects) {
            if (GameObject* o = weak.Get()) o->DestroyNow();
        }
    }
}

void World::SetApplicationFocus(bool hasFocus) {
    ForEachActiveComponent([hasFocus](Component& c) { c.OnApplicationFocus(hasFocus); });
}

void World::SetApplicationPause(bool paused) {
    ForEachActiveComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}

}  // namespace Engine
