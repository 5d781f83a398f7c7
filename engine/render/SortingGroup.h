#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/SortingLayers.h"

namespace Engine {

// Sorts the renderers of its object and everything below it as one unit,
// placed by the group's own layer and order; inside, they sort among
// themselves as usual. Groups nest.
class SortingGroup final : public Component {
public:
    std::string sortingLayerName{SortingLayers::kDefault};
    int sortingOrder = 0;

    int sortingLayerID() const;
    std::unique_ptr<Component> Clone() const override { return CloneAs<SortingGroup>(); }
};

}  // namespace Engine
