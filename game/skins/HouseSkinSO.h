#pragma once

#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "game/skins/SkinSO.h"

namespace Halvex::Plink {

// A house skin: one picture per house colour. A skin without pictures
// leaves every house as its level draws it.
class HouseSkinSO final : public SkinSO {
public:
    static constexpr std::string_view kKeyPrefix = "House";

    std::vector<std::shared_ptr<const Engine::Sprite>> spriteHouses;  // by HouseType

    // Null when the index is negative or past the pictures.
    std::shared_ptr<const Engine::Sprite> GetSpriteHouseByType(int intTypeHouse) const;
};

}  // namespace Halvex::Plink
