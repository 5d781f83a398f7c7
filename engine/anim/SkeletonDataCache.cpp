#include "engine/anim/SkeletonDataCache.h"

#include "engine/core/Log.h"
#include "engine/core/SharedCache.h"
#include "engine/core/World.h"
#include "engine/storage/Resources.h"

namespace Engine {

namespace {

// Parsed data by file text: every world shares one parse.
SharedCache<std::string, SkeletonData>& SkeletonParses() {
    static SharedCache<std::string, SkeletonData> parses(64);  // the game has a handful
    return parses;
}

}  // namespace

std::shared_ptr<const SkeletonData> SkeletonDataCache::Get(std::string_view name) {
    auto it = cache_.find(name);
    if (it != cache_.end()) return it->second;
    return cache_.emplace(std::string(name), Load(name)).first->second;
}

std::shared_ptr<const SkeletonData> SkeletonDataCache::Find(std::string_view name) {
    if (!World::HasCurrent()) return Load(name);
    return World::Current().System<SkeletonDataCache>().Get(name);
}

std::shared_ptr<const SkeletonData> SkeletonDataCache::Load(std::string_view name) {
    const std::string path = "skeletons/" + std::string(name);
    std::optional<std::string> text = Resources::LoadText(path);
    if (!text) return SkeletonData::Load(name);  // it says why
    std::shared_ptr<const SkeletonData> data = SkeletonParses().Get(std::string(name) + '\n' + *text, [&] {
        std::string error;
        std::shared_ptr<const SkeletonData> parsed = SkeletonData::Parse(*text, name, &error);
        if (!parsed) Log::Error(error + "; it draws nothing");
        return parsed;
    });
    return data ? data : std::make_shared<const SkeletonData>(std::string(name));
}

}  // namespace Engine
