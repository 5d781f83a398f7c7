#pragma once

#include <array>
#include <string_view>

namespace Halvex::Plink {

// Where an interstitial-gated navigation is going. The names double as the
// interstitial placement strings.
enum class Navigation {
    NoWhere = 0,
    RestartLevel = 1,
    BackToLevel = 2,
    NextLevel = 3,
    BackToHome = 4,
    LevelPopup = 5,
    SelectLevel = 6,
    EndGame = 7,
    StartGame = 8,
    SkinShopPopup = 9,
    ShopPopup = 10,
    ActiveSkin = 11,
};

// "NextLevel" for Navigation::NextLevel; "NoWhere" for a value outside the enumeration.
constexpr std::string_view NavigationName(Navigation navigation) {
    constexpr std::array<std::string_view, 12> names{"NoWhere",    "RestartLevel", "BackToLevel",   "NextLevel",
                                                     "BackToHome", "LevelPopup",   "SelectLevel",   "EndGame",
                                                     "StartGame",  "SkinShopPopup", "ShopPopup",    "ActiveSkin"};
    const auto index = static_cast<unsigned>(navigation);
    return index < names.size() ? names[index] : names[0];
}

}  // namespace Halvex::Plink
