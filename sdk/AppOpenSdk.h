#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "sdk/AdAccount.h"
#include "sdk/AppOpenCallbacks.h"

namespace Sdk {

// The second ad network, used for app-open ads only. A loaded ad is named by
// a handle; 0 is never one. Main thread.
class AppOpenSdk {
public:
    using AdHandle = std::uint64_t;
    // An ad, or 0 with the error text.
    using LoadCompletion = std::function<void(AdHandle ad, const std::string& error)>;

    virtual ~AppOpenSdk() = default;

    virtual const AdAccount& Account() const = 0;
    // `completion` runs on the main thread once the SDK is up.
    virtual void Initialize(std::function<void()> completion) = 0;
    virtual void Load(const std::string& unitId, LoadCompletion completion) = 0;
    virtual bool CanShow(AdHandle ad) const = 0;
    virtual void Show(AdHandle ad, AppOpenCallbacks callbacks) = 0;
    virtual void Destroy(AdHandle ad) = 0;
};

}  // namespace Sdk
