#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace Engine {

// Values made once per process and shared by every world: each level attempt
// of a checker or solver has a world of its own and would otherwise parse or
// draw them again. Keyed by what they are made from (a file's text, say), so
// an edited file is made anew. Past `most` keys it starts afresh: a bound,
// not a working set.
template <class Key, class Value>
class SharedCache final {
public:
    explicit SharedCache(size_t most) : most_(most) {}

    // The value kept for `key`, else the one `make()` gives, kept unless null.
    template <class K, class Make>
    std::shared_ptr<const Value> Get(const K& key, Make&& make) {
        {
            std::lock_guard lock(mutex_);
            if (auto it = byKey_.find(key); it != byKey_.end()) return it->second;
        }
        // Made unlocked: making may ask this cache or another one.
        std::shared_ptr<const Value> made = std::forward<Make>(make)();
        if (!made) return made;
        std::lock_guard lock(mutex_);
        if (byKey_.size() >= most_) byKey_.clear();
        byKey_.insert_or_assign(Key(key), made);
        return made;
    }

private:
    std::mutex mutex_;
    std::map<Key, std::shared_ptr<const Value>, std::less<>> byKey_;
    size_t most_;
};

}  // namespace Engine
