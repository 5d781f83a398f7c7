#pragma once

#include <string>
#include <string_view>

namespace Engine {
class Transform;
}

namespace Halvex::Plink {

class UISkinShopPopup;
class UISkinSuggestPopup;

// The skin shop (content/ui/skinshop.json) and the skin suggestion
// (content/ui/skinsuggest.json): their components, their art and their
// buttons. Each Build gives the popup closed, or null with the reason.
class SkinShopScreen final {
public:
    SkinShopScreen() = delete;

    static constexpr std::string_view ShopTemplatePath = "ui/skinshop";
    static constexpr std::string_view SuggestTemplatePath = "ui/skinsuggest";

    static void RegisterComponents();
    static void RegisterSprites();
    static UISkinShopPopup* BuildShop(Engine::Transform* parent = nullptr, std::string* error = nullptr);
    static UISkinSuggestPopup* BuildSuggest(Engine::Transform* parent = nullptr, std::string* error = nullptr);
};

}  // namespace Halvex::Plink
