#pragma once

#include <string>

#include "game/level/CatType.h"
#include "game/skins/SkinSO.h"

namespace Halvex::Plink {

// A cat skin: worn by the cats and kittens of one colour. SkinName is also
// the skin's name in the cat and kitten skeletons.
class CatSkinSO final : public SkinSO {
public:
    CatType catType = CatType::Orange;
    std::string animNameDemo = "idle";  // what previews of it loop

    // The key prefix is the colour's name, as stored.
    void Init();
};

}  // namespace Halvex::Plink
