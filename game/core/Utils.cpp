#include "game/core/Utils.h"

#include <optional>

#include "engine/platform/Reachability.h"

namespace Halvex::Plink {

bool Utils::isEditor_ = false;

namespace {

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// One channel from two hex digits, in [0, 1].
std::optional<float> Channel(std::string_view digits) {
    auto high = HexDigit(digits[0]);
    auto low = HexDigit(digits[1]);
    if (!high || !low) return std::nullopt;
    return static_cast<float>(*high * 16 + *low) / 255.0f;
}

}  // namespace

bool Utils::HasInternetConnection() { return Engine::Reachability::IsReachable(); }

bool Utils::IsEditor() { return isEditor_; }

void Utils::SetEditor(bool editor) { isEditor_ = editor; }

Engine::Color Utils::ConverterHexToColor(std::string_view hexColor) {
    const Engine::Color white = Engine::Color::White();
    if (hexColor.size() != 7 && hexColor.size() != 9) return white;
    if (hexColor[0] != '#') return white;
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    const size_t count = (hexColor.size() - 1) / 2;
    for (size_t i = 0; i < count; ++i) {
        auto value = Channel(hexColor.substr(1 + 2 * i, 2));
        if (!value) return white;
        channels[i] = *value;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace Halvex::Plink
