#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/SkeletonData.h"
#include "engine/core/WorldSystem.h"

namespace Engine {

// Skeleton data by name, looked up once per world and shared by every
// skeleton showing it; the parse itself is shared by every world of the
// process while the file's text stays the same. A name that failed to load
// is remembered as empty data, so its message is printed once per world.
class SkeletonDataCache final : public WorldSystem {
public:
    // The data of "skeletons/<name>" (never null).
    std::shared_ptr<const SkeletonData> Get(std::string_view name);
    // The current world's cache; outside a world, an uncached load.
    static std::shared_ptr<const SkeletonData> Find(std::string_view name);
    void Clear() { cache_.clear(); }

private:
    static std::shared_ptr<const SkeletonData> Load(std::string_view name);

    std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> cache_;
};

}  // namespace Engine
