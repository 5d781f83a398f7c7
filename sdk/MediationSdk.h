#pragma once

#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/render/Rect.h"
#include "sdk/AdAccount.h"
#include "sdk/MediationCallbacks.h"

namespace Sdk {

// The ad mediation network as the game's ad manager uses it: one SDK for
// interstitial, rewarded and banner units, named by unit id. Main thread.
class MediationSdk {
public:
    virtual ~MediationSdk() = default;

    // The account settings of the build (key and unit ids).
    virtual const AdAccount& Account() const = 0;

    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    // `onInitialized` is called once, on the main thread, when the SDK is up.
    virtual void InitializeSdk(std::function<void()> onInitialized) = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool HasUserConsent() const = 0;

    // Full-screen units.
    virtual void SetCallbacks(const std::string& unitId, MediationCallbacks callbacks) = 0;
    virtual void LoadAd(const std::string& unitId) = 0;
    virtual bool IsAdReady(const std::string& unitId) const = 0;
    virtual void ShowAd(const std::string& unitId) = 0;

    // Banners, at the bottom centre of the screen.
    virtual void CreateBanner(const std::string& unitId, Engine::Color background) = 0;
    virtual void ShowBanner(const std::string& unitId) = 0;
    virtual void HideBanner(const std::string& unitId) = 0;
    virtual void DestroyBanner(const std::string& unitId) = 0;
    // Screen pixels, origin at the bottom left; empty without a banner.
    virtual Engine::Rect GetBannerLayout(const std::string& unitId) const = 0;
};

}  // namespace Sdk
