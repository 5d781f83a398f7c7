#pragma once

#include <cstdint>
#include <map>

#include "engine/core/Object.h"
#include "sdk/AppOpenSdk.h"

namespace Sdk {

class AdOverlay;
class AdSimulation;

// The app-open network stand-in. A load answers after the settings' load
// time with an ad ("appOpenFill", "failNextLoads") or an error; a shown ad
// is an AdOverlay that reports opened, the impression and its pay, and
// closed when it goes; with "appOpenFails" it fails to open instead.
class SimulatedAppOpenNetwork final : public AppOpenSdk {
public:
    static constexpr std::int64_t kMicrosPerDollar = 1'000'000;
    static constexpr const char* kCurrency = "USD";

    explicit SimulatedAppOpenNetwork(AdSimulation& simulation) : simulation_(simulation) {}

    const AdAccount& Account() const override;
    void Initialize(std::function<void()> completion) override;
    void Load(const std::string& unitId, LoadCompletion completion) override;
    bool CanShow(AdHandle ad) const override;
    void Show(AdHandle ad, AppOpenCallbacks callbacks) override;
    void Destroy(AdHandle ad) override;

    AdOverlay* ShownOverlay() const { return overlay_.Get(); }
    int loadCount() const { return loadCount_; }
    void Reset();

private:
    enum class AdState { Loaded, Shown };

    void Open(AdHandle ad, const AppOpenCallbacks& callbacks);

    AdSimulation& simulation_;
    std::map<AdHandle, AdState> ads_;
    AdHandle nextAd_ = 0;
    int loadCount_ = 0;
    Engine::Weak<AdOverlay> overlay_;
};

}  // namespace Sdk
