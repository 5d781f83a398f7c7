#pragma once

#include <string_view>

#include "engine/core/Color.h"

namespace Halvex::Plink {

// Small static helpers shared across the game.
class Utils final {
public:
    Utils() = delete;

    // What the platform reports; no request is sent.
    static bool HasInternetConnection();

    // True only when the program runs as the authoring tool; turns on authoring aids.
    static bool IsEditor();
    static void SetEditor(bool editor);

    // "#rrggbb" (alpha 1) or "#rrggbbaa". Anything else gives opaque white.
    static Engine::Color ConverterHexToColor(std::string_view hexColor);

private:
    static bool isEditor_;
};

}  // namespace Halvex::Plink
