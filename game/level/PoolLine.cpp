#include "game/level/PoolLine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Halvex::Plink {

void PoolLine::SetInactiveAll() {
    // By index against the live count: deactivating never changes the children.
    for (size_t i = 0; i < transform().childCount(); ++i) transform().GetChild(i).gameObject().SetActive(false);
}

}  // namespace Halvex::Plink
