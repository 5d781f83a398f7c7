#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace Halvex::Core {

// The colour of each cat type (0 Orange, 1 Green, 2 Purple) and of its hint line.
class ColorData final {
public:
    ColorData() = delete;

    static constexpr std::array<std::string_view, 3> listColorString{"#faa00d", "#6aad65", "#7d7dde"};
    static constexpr std::array<std::string_view, 3> listColorHintString{"#faa00d", "#6aad65", "#7d7dde"};

    // Rebuilds both colour lists from the strings above.
    static void InitColors();
    // Indexed by cat type. Built on first read if InitColors has not run yet,
    // so a cat that asks early still gets its colour.
    static const std::vector<Engine::Color>& ListColors();
    static const std::vector<Engine::Color>& ListHintColors();

private:
    static std::vector<Engine::Color> listColors;
    static std::vector<Engine::Color> listHintColors;
};

}  // namespace Halvex::Core
