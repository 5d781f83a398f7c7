/*
 * Parses the hex strings into two static colour lists, either ahead of time through InitColors or
 * when a getter finds its own list empty, which rebuilds both.
 */
#include "game/core/ColorData.h"

#include "game/core/Utils.h"

namespace Halvex::Core {

std::vector<Engine::Color> ColorData::listColors;
std::vector<Engine::Color> ColorData::listHintColors;

namespace {

template <size_t N>
std::vector<Engine::Color> Parse(const std::array<std::string_view, N>& texts) {
    std::vector<Engine::Color> colors;
    colors.reserve(N);
    for (std::string_view text : texts) colors.push_back(Plink::Utils::ConverterHexToColor(text));
    return colors;
}

}  // namespace

void ColorData::InitColors() {
    // Assigning replaces the elements: a list reference obtained earlier shows the new colours,
    // but element references and iterators into it dangle.
    listColors = Parse(listColorString);
    listHintColors = Parse(listColorHintString);
}

const std::vector<Engine::Color>& ColorData::ListColors() {
    if (listColors.empty()) InitColors();
    return listColors;
}

const std::vector<Engine::Color>& ColorData::ListHintColors() {
    if (listHintColors.empty()) InitColors();
    return listHintColors;
}

}  // namespace Halvex::Core
