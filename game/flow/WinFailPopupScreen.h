#pragma once

#include <string>
#include <string_view>

namespace Engine {
class Transform;
}

namespace Halvex::Plink {

class WinFailPopup;

// The results popup and its coin multiplier, built from content/ui/results.json.
class WinFailPopupScreen final {
public:
    WinFailPopupScreen() = delete;

    static constexpr std::string_view TemplatePath = "ui/results";

    // Registers the components the results template names (engine UI,
    // skeletons and the popup art of the levels list too).
    static void RegisterComponents();
    // Puts the popup's vector art into the current world's sprite library.
    static void RegisterSprites();
    // Builds the popup, closed, under `parent` (a root when null) in the
    // current world, its buttons bound; registers what it needs first. Null,
    // with the reason in `error` and on stderr, when the template is missing
    // or malformed.
    static WinFailPopup* Build(Engine::Transform* parent = nullptr, std::string* error = nullptr);
};

}  // namespace Halvex::Plink
