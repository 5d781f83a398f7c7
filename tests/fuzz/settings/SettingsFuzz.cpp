#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/BoundedJson.h"
#include "engine/storage/Resources.h"
#include "game/skins/SkinCatalogue.h"
#include "sdk/AdNetworkSettings.h"

// Settings files a player or a tester can replace: the ad networks'
// settings (also a script's "ads" value) and the skin catalogue.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool rooted = [] {
        Engine::Resources::SetRoot(WHISKERBY_CONTENT_DIR);
        return true;
    }();
    (void)rooted;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (const auto value = Engine::BoundedJson::Parse<nlohmann::json>(text, error)) {
        for (const bool withAccount : {true, false}) {
            Sdk::AdNetworkSettings settings;
            const bool checks = Sdk::AdNetworkSettings::Check(*value, withAccount).empty();
            // Applying agrees with the check, and a refusal says why.
            const bool applied = settings.Apply(*value, withAccount, error);
            if (applied != checks || (!applied && error.empty())) __builtin_trap();
        }
    }
    std::string why;
    if (const auto catalogue = Halvex::Plink::SkinCatalogue::Parse(text, &why)) {
        (void)catalogue->Check(&why);
    } else if (why.empty()) {
        __builtin_trap();
    }
    return 0;
}
