#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/tween/TweenCore.h"

namespace Engine {

namespace {
// Standalone and alive: the tweens the manager plays and kills.
bool Owned(const TweenCore& tween) { return !tween.killed() && !tween.nested(); }
}  // namespace

TweenManager& TweenManager::Get() { return World::Current().System<TweenManager>(); }

void TweenManager::AfterRoutines(World& world) {
    const Time& time = world.time();
    Update(time.deltaTime, time.unscaledDeltaTime);
}

Tween TweenManager::Add(const std::shared_ptr<TweenCore>& tween) {
    if (!tween) return Tween();
    added_.push_back(tween);
    return Tween(std::weak_ptr<TweenCore>(tween));
}

void TweenManager::DropDeadAndAdoptNew() {
    // Erasing and appending reuse the vectors' storage: no allocation once
    // the number of tweens stops growing.
    std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& t) { return !Owned(*t); });
    for (auto& tween : added_) {
        if (Owned(*tween)) tweens_.push_back(std::move(tween));
    }
    added_.clear();
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    DropDeadAndAdoptNew();
    // tweens_ does not change during the walk (new tweens go to added_ and
    // nothing is erased), so callbacks may make and kill tweens freely.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        TweenCore& tween = *tweens_[i];
        if (!Owned(tween)) continue;
        if (tween.TargetLost()) {
            tween.Kill();  // its target is gone: silently, without touching it
            continue;
        }
        tween.Advance(tween.unscaled() ? unscaledDeltaTime : deltaTime);
    }
}

template <class Wanted>
size_t TweenManager::KillWhere(Wanted wanted, bool complete) {
    // Only the tweens that exist now: completion callbacks may add more.
    const size_t existing = tweens_.size();
    const size_t fresh = added_.size();
    size_t killed = 0;
    auto visit = [&](std::vector<std::shared_ptr<TweenCore>>& list, size_t index) {
        // Copy the pointer: a callback may grow `list` and move its elements.
        std::shared_ptr<TweenCore> tween = list[index];
        if (!Owned(*tween) || !wanted(*tween)) return;
        ++killed;
        if (complete && !tween->TargetLost()) {
            tween->Complete(false);
        } else {
            tween->Kill();
        }
    };
    for (size_t i = 0; i < existing; ++i) visit(tweens_, i);
    for (size_t i = 0; i < fresh; ++i) visit(added_, i);
    return killed;
}

void TweenManager::KillAll(bool complete) {
    KillWhere([](const TweenCore&) { return true; }, complete);
}

void TweenManager::KillAll(TweenGroup group, bool complete) {
    KillWhere([group](const TweenCore& t) { return t.group() == group; }, complete);
}

void TweenManager::KillGroups(std::initializer_list<TweenGroup> groups, bool complete) {
    KillWhere(
        [groups](const TweenCore& t) { return std::find(groups.begin(), groups.end(), t.group()) != groups.end(); },
        complete);
}

size_t TweenManager::KillTweensOf(const Object* target, bool complete) {
    if (!target) return 0;
    return KillWhere([target](const TweenCore& t) { return t.target() == target; }, complete);
}

size_t TweenManager::ActiveCount() const {
    auto owned = [](const std::shared_ptr<TweenCore>& t) { return Owned(*t); };
    return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), owned) +
                               std::count_if(added_.begin(), added_.end(), owned));
}

size_t TweenManager::ActiveCount(TweenGroup group) const {
    auto inGroup = [group](const std::shared_ptr<TweenCore>& t) { return Owned(*t) && t->group() == group; };
    return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), inGroup) +
                               std::count_if(added_.begin(), added_.end(), inGroup));
}

}  // namespace Engine
