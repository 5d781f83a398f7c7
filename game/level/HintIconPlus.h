#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class SpriteRenderer;
}

namespace Halvex::Plink {

// An authoring marker: one point of a cat's hint trail, dragged with the
// mouse. When it goes away it tells the hint controller, which drops it from
// the cat's markers and redraws that cat's trail.
class HintIconPlus final : public Engine::Component {
public:
    Engine::Weak<Engine::SpriteRenderer> spriteRender;  // editor: the marker's picture
    int itemIndex = 0;  // the cat's index in the level's cat list
    int iconIndex = 0;  // its place among that cat's markers

    // Keeps the indices and tints the picture (its own renderer when the
    // field points elsewhere, as in a copy of the template).
    void Init(int itemIndex, int iconIndex, Engine::Color color);

    void OnDestroy() override;
    std::unique_ptr<Engine::Component> Clone() const override { return CloneAs<HintIconPlus>(); }
};

}  // namespace Halvex::Plink
