#pragma once

#include <memory>

namespace Sdk {
class MediationSdk;
}

namespace Halvex::Ads {

class AAdManager;

// Hands out the game's one ad manager, made on first use and kept for the
// life of the process: a MediationAdManager over the network the program
// handed over (UseMediationSdk), or over none, when every ad-gated path
// runs its no-ad branch.
class AdManagerFactory final {
public:
    AdManagerFactory() = delete;

    static AAdManager& GetAdManager();
    // The same manager as a shared handle, for holders that must notice a replacement.
    static std::shared_ptr<AAdManager> GetAdManagerHandle();
    // Tests and tools: use `manager` from now on; null drops the current one,
    // so the next GetAdManager makes the default again.
    static void SetAdManager(std::shared_ptr<AAdManager> manager);
    // The program, before the game starts: the network the manager made from now on uses.
    static void UseMediationSdk(Sdk::MediationSdk* sdk) { mediationSdk = sdk; }

private:
    static void Use(std::shared_ptr<AAdManager> manager);

    inline static std::shared_ptr<AAdManager> adManager;
    inline static Sdk::MediationSdk* mediationSdk = nullptr;
};

}  // namespace Halvex::Ads
