#include "engine/anim/SkeletonDataCache.h"

#include <mutex>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/Resources.h"

namespace Engine {

namespace {

// Parsed data by file text: every world shares one parse. The text is the
// shared copy Resources keeps, so an unchanged file is recognised by its
// pointer before any comparison of its contents.
class SkeletonParses final {
public:
    template <class Make>
    std::shared_ptr<const SkeletonData> Get(std::string_view name, const std::shared_ptr<const std::string>& text,
                                            Make&& make) {
        {
            std::lock_guard lock(mutex_);
            if (auto it = byName_.find(name); it != byName_.end()) {
                Parse& kept = it->second;
                if (kept.text != text && *kept.text == *text) kept.text = text;
                if (kept.text == text) return kept.data;
            }
        }
        // Parsed unlocked: a parse may load other content.
        std::shared_ptr<const SkeletonData> parsed = std::forward<Make>(make)();
        if (!parsed) return parsed;
        std::lock_guard lock(mutex_);
        byName_.insert_or_assign(std::string(name), Parse{text, parsed});
        return parsed;
    }

private:
    struct Parse {
        std::shared_ptr<const std::string> text;
        std::shared_ptr<const SkeletonData> data;
    };
    std::mutex mutex_;
    std::map<std::string, Parse, std::less<>> byName_;  // the game has a handful
};

SkeletonParses& SharedSkeletonParses() {
    static SkeletonParses parses;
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
    const std::shared_ptr<const std::string> text = Resources::SharedText(path);
    if (!text) return SkeletonData::Load(name);  // it says why
    std::shared_ptr<const SkeletonData> data = SharedSkeletonParses().Get(name, text, [&] {
        std::string error;
        std::shared_ptr<const SkeletonData> parsed = SkeletonData::Parse(*text, name, &error);
        if (!parsed) Log::Error(error + "; it draws nothing");
        return parsed;
    });
    return data ? data : std::make_shared<const SkeletonData>(std::string(name));
}

}  // namespace Engine
