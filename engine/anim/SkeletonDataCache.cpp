#include "engine/anim/SkeletonDataCache.h"

#include <mutex>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/Resources.h"

namespace Engine {

namespace {

// Parsed data by file text, for the whole process: every world (each level
// attempt of a checker or solver has its own) shares one parse, and a file
// whose text changed is parsed anew.
struct SharedParses {
    std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<const SkeletonData>> byText;
};

SharedParses& Parses() {
    static SharedParses parses;
    return parses;
}

constexpr size_t kMostSharedParses = 64;  // a bound, not a working set: the game has a handful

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
    std::string key = std::string(name) + '\n' + *text;
    SharedParses& parses = Parses();
    {
        std::lock_guard lock(parses.mutex);
        if (auto it = parses.byText.find(key); it != parses.byText.end()) return it->second;
    }
    std::string error;
    std::shared_ptr<const SkeletonData> data = SkeletonData::Parse(*text, name, &error);
    if (!data) {
        Log::Error(error + "; it draws nothing");
        return std::make_shared<const SkeletonData>(std::string(name));
    }
    std::lock_guard lock(parses.mutex);
    if (parses.byText.size() >= kMostSharedParses) parses.byText.clear();
    parses.byText.emplace(std::move(key), data);
    return data;
}

}  // namespace Engine
