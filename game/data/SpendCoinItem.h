#pragma once

#include <string_view>

namespace Halvex::Plink {

// What coins are spent on, as the coin analytics events name it.
class SpendCoinItem final {
public:
    SpendCoinItem() = delete;

    static constexpr std::string_view PurchaseSkin = "purchase_skin";
};

}  // namespace Halvex::Plink
