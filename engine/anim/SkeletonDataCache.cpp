#include "engine/anim/SkeletonDataCache.h"

#include "engine/core/World.h"

namespace Engine {

std::shared_ptr<const SkeletonData> SkeletonDataCache::Get(std::string_view name) {
    auto it = cache_.find(name);
    if (it != cache_.end()) return it->second;
    return cache_.emplace(std::string(name), SkeletonData::Load(name)).first->second;
}

std::shared_ptr<const SkeletonData> SkeletonDataCache::Find(std::string_view name) {
    if (!World::HasCurrent()) return SkeletonData::Load(name);
    return World::Current().System<SkeletonDataCache>().Get(name);
}

}  // namespace Engine
