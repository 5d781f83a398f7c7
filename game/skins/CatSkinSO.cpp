/*
 * Derives a cat skin's key prefix from its catType, leaving it empty when that value has no name.
 */
#include "game/skins/CatSkinSO.h"

namespace Halvex::Plink {

void CatSkinSO::Init() {
    const std::string_view* name = Engine::NameOf(catType);
    KeyPrefix = name ? std::string(*name) : std::string();
}

}  // namespace Halvex::Plink
