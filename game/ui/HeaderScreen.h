#pragma once

#include <string>
#include <string_view>

namespace Engine {
class Transform;
}

namespace Halvex::Plink {

class Wallet;

// The header coin counter: the wallet's canvas with the coin bar, its icon,
// the counter, the "+N"/"-N" label, the test button and the flying coins,
// built from the template content/ui/header.json.
class HeaderScreen final {
public:
    HeaderScreen() = delete;

    static constexpr std::string_view TemplatePath = "ui/header";
    // The header's vector art, put on its images by Build unless the template names a sprite.
    static constexpr std::string_view SpriteCoinIcon = "CoinIcon";
    static constexpr std::string_view SpriteBar = "HeaderCoinBar";
    static constexpr std::string_view SpritePlus = "ButtonPlus";

    // Puts the header's vector art into the current world's sprite library.
    static void RegisterSprites();
    // Builds the screen under `parent` (a root when null) in the current
    // world and returns its wallet; registers the components and sprites it
    // needs first. Null, with the reason in `error` and on stderr, when the
    // template is missing or malformed.
    static Wallet* Build(Engine::Transform* parent = nullptr, std::string* error = nullptr);
};

}  // namespace Halvex::Plink
