#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "game/ads/AOAMode.h"

namespace Sdk {
class AppOpenSdk;
}

namespace Halvex::Ads {

// App-open ads over the second network: one ad kept loaded (unit ids tried
// in order, 0.5 s apart, then 16 s before the first again), replaced once it
// is 4 hours old, shown when the launcher asks, its pay reported, and
// AppOpenAdLoadedEvent / AppOpenAdDismissedEvent on the bus.
//
// One load is in flight at a time: a new load makes the answer of the one
// before it stale, and a stale answer is dropped. The showing flag is set
// when a show starts, so nothing else comes up while the ad opens.
class AppOpenAdManager final {
public:
    static constexpr double AOA_EXPIRATION_HOURS = 4.0;
    static constexpr double SHORT_TIME_IN_SECONDS = 0.5;
    static constexpr double RETRY_TIME_IN_SECONDS = 16.0;
    static constexpr double DismissReloadSeconds = 5.0;

    static AppOpenAdManager& Instance();
    // The program hands over the network before the first Instance; none:
    // no ad ever loads.
    static void UseSdk(Sdk::AppOpenSdk* sdk);
    // Drops the instance (tests); the next Instance makes a fresh one.
    static void ResetInstance();
    // Whether an app-open ad is up, without making the instance.
    static bool IsShowingNow();

    void Initialize();
    // A held ad of 4 hours or more starts a new load and answers false.
    bool IsAoaAvailable();
    bool IsShowingAppOpenAd() const { return isShowingAppOpenAd; }
    // Shows the loaded ad; without one it does nothing.
    void ShowAoa(AOAMode mode);
    void LoadAppOpenAd();

    int unitIdIndex = 0;

private:
    using Clock = std::chrono::system_clock;

    explicit AppOpenAdManager(Sdk::AppOpenSdk* sdk) : sdk(sdk) {}
    const std::string& GetAoaUnitID();
    void OnLoadFailed();
    void OnClosed();
    void OnFailedToOpen();
    void Forget();

    Sdk::AppOpenSdk* sdk = nullptr;
    std::uint64_t appOpenAd = 0;  // the network's handle; 0: none held
    bool isShowingAppOpenAd = false;
    Clock::time_point aoaLoadedTime{};
    std::uint64_t loadSerial = 0;  // names the load in flight
    std::shared_ptr<int> life = std::make_shared<int>();

    inline static Sdk::AppOpenSdk* network = nullptr;
    inline static std::unique_ptr<AppOpenAdManager> instance;
};

}  // namespace Halvex::Ads
