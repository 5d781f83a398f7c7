#pragma once

#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace Engine {

// A UI label drawn with the render backend's font, placed in its rectangle
// by `alignment`. Texts do not catch taps unless asked (raycastTarget),
// so a label never stands between a finger and the button under it.
class Text final : public Graphic {
public:
    std::string text;
    float fontSize = 40.0f;  // em height, canvas units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    // Shrinks the font (down to minFontSize) so the text fits the rectangle's width and height.
    bool bestFit = false;
    float minFontSize = 10.0f;

    Text() { raycastTarget = false; }

    void SetText(std::string value) { text = std::move(value); }

    // The font size the text is drawn at with `bestFit`, in canvas units.
    float FittedFontSize(RenderBackend& backend) const;

    void DrawUi(const UiDrawContext& context) override;
    std::unique_ptr<Component> Clone() const override { return CloneAs<Text>(); }
};

}  // namespace Engine
