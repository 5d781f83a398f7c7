#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace Engine {

// A UI image. For now it holds only its tint colour, whose alpha the fades
// animate; sprite, fill and native size come with the rest of the UI toolkit.
class Image final : public Component {
public:
    const Color& color() const { return color_; }
    void SetColor(Color color);

    std::unique_ptr<Component> Clone() const override;

private:
    Color color_ = Color::White();
};

}  // namespace Engine
