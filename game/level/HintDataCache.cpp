#include "game/level/HintDataCache.h"

#include <map>
#include <mutex>

namespace Halvex::Plink {

namespace {

struct SharedParses {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const HintDataCache::Parsed>, std::less<>> byText;
};

SharedParses& Parses() {
    static SharedParses parses;
    return parses;
}

constexpr size_t kMostSharedParses = 8;  // a bound, not a working set: the game has one hint file

}  // namespace

std::shared_ptr<const HintDataCache::Parsed> HintDataCache::Get(std::string_view text) {
    SharedParses& parses = Parses();
    {
        std::lock_guard lock(parses.mutex);
        if (auto it = parses.byText.find(text); it != parses.byText.end()) return it->second;
    }
    auto parsed = std::make_shared<Parsed>();
    parsed->data = HintData::Parse(text, &parsed->error);
    std::lock_guard lock(parses.mutex);
    if (parses.byText.size() >= kMostSharedParses) parses.byText.clear();
    parses.byText.insert_or_assign(std::string(text), parsed);
    return parsed;
}

}  // namespace Halvex::Plink
