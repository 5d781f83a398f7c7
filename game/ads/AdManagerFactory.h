#pragma once

#include <memory>

namespace Halvex::Ads {

class AAdManager;

// Hands out the game's one ad manager, made on first use and kept for the
// life of the process. The one made is a NoAdManager, so every ad-gated
// path runs its no-ad branch.
class AdManagerFactory final {
public:
    AdManagerFactory() = delete;

    static AAdManager& GetAdManager();
    // The same manager as a shared handle, for holders that must notice a replacement.
    static std::shared_ptr<AAdManager> GetAdManagerHandle();
    // Tests and tools: use `manager` from now on; null drops the current one,
    // so the next GetAdManager makes the default again.
    static void SetAdManager(std::shared_ptr<AAdManager> manager);

private:
    static void Use(std::shared_ptr<AAdManager> manager);

    inline static std::shared_ptr<AAdManager> adManager;
};

}  // namespace Halvex::Ads
