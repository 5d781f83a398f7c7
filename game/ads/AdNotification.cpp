/*
 * Keeps the listeners in an immutable shared list: adding and removing copy it, change the copy
 * and swap it in, retrying when another thread was faster. Raising needs just one load of the list
 * and takes no part in those swaps.
 */
#include "game/ads/AdNotification.h"

#include <algorithm>
#include <utility>

namespace Halvex::Ads {

namespace {
// One counter serves all notifications, so a token from one matches nothing in another.
std::atomic<AdNotification::Token> nextToken{1};
}  // namespace

AdNotification::Token AdNotification::AddListener(Listener listener) {
    if (!listener) return 0;
    const Token token = nextToken.fetch_add(1);
    Entry entry{token, std::move(listener)};
    std::shared_ptr<const List> old = list_.load();
    std::shared_ptr<const List> next;
    do {
        auto copy = std::make_shared<List>(old ? *old : List{});
        // The entry is copied, not moved, because a failed swap reloads the current list into
        // `old` and runs this step again.
        copy->push_back(entry);
        next = std::move(copy);
    } while (!list_.compare_exchange_weak(old, next));
    return token;
}

void AdNotification::RemoveListener(Token token) {
    if (token == 0) return;
    std::shared_ptr<const List> old = list_.load();
    std::shared_ptr<const List> next;
    do {
        if (!old) return;
        const auto found = std::find_if(old->begin(), old->end(), [token](const Entry& e) { return e.token == token; });
        if (found == old->end()) return;
        auto copy = std::make_shared<List>(*old);
        copy->erase(copy->begin() + (found - old->begin()));
        // An emptied list is stored as null, the same state as before the first listener.
        next = copy->empty() ? nullptr : std::shared_ptr<const List>(std::move(copy));
    } while (!list_.compare_exchange_weak(old, next));
}

int AdNotification::ListenerCount() const {
    const std::shared_ptr<const List> list = list_.load();
    return list ? static_cast<int>(list->size()) : 0;
}

void AdNotification::Raise(AAdManager& sender, const EventArgs& args) const {
    const std::shared_ptr<const List> list = list_.load();  // the snapshot stays alive while listeners change the list
    if (!list) return;
    for (const Entry& entry : *list) entry.listener(sender, args);
}

}  // namespace Halvex::Ads
