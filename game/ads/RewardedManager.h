#pragma once

#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "game/ads/AdNotification.h"

namespace Halvex::Ads {

class AAdManager;

// Turns the ad manager's rewarded outcomes into bus events, which is how the
// game hears that an ad paid for a skip, a hint, coins, a skin or the win
// multiplier. Subscribed exactly while enabled: while it is disabled, paid
// rewards reach no game code.
class RewardedManager final : public Engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    std::unique_ptr<Engine::Component> Clone() const override { return CloneAs<RewardedManager>(); }

private:
    static constexpr size_t kListenerCount = 9;

    std::weak_ptr<AAdManager> subscribed;  // the manager the listeners were added to
    std::array<AdNotification::Token, kListenerCount> tokens{};
};

}  // namespace Halvex::Ads
