#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Halvex::Ads {

class AAdManager;
class EventArgs;

// One notification of the ad contract: listeners called with the manager
// that raised it and an argument object. The list is immutable and replaced
// by compare-and-swap on every change, so a raise walks a fixed snapshot: a
// listener added during a raise is first called by the next one, a listener
// removed during a raise may still be called by it.
class AdNotification final {
public:
    using Listener = std::function<void(AAdManager& sender, const EventArgs& args)>;
    // Names an added listener for its removal; 0 is never handed out.
    using Token = std::uint64_t;

    AdNotification() = default;
    AdNotification(const AdNotification&) = delete;
    AdNotification& operator=(const AdNotification&) = delete;

    // An empty listener is not added (and gives 0).
    Token AddListener(Listener listener);
    // Unknown tokens and 0 are ignored.
    void RemoveListener(Token token);
    int ListenerCount() const;

    // Calls every listener, first added first; with none it does nothing.
    void Raise(AAdManager& sender, const EventArgs& args) const;

private:
    struct Entry {
        Token token = 0;
        Listener listener;
    };
    using List = std::vector<Entry>;

    std::atomic<std::shared_ptr<const List>> list_;
};

}  // namespace Halvex::Ads
