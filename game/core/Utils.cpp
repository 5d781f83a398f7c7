/*
 * Static helpers for connectivity, an editor flag and hex colours, plus two lookups whose sources
 * are plugged in as functions. The setters store a source, and the level and rewarded-ad queries
 * call it afresh on each request. With no source set, or when it throws, those queries answer null
 * or false, and exceptions are logged rather than passed on.
 */
#include "game/core/Utils.h"

#include <exception>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Reachability.h"

namespace Halvex::Plink {

bool Utils::isEditor_ = false;
std::function<LevelTemplate(int)> Utils::levelTemplateSource_;
std::function<bool()> Utils::rewardedVideoAvailableSource_;

namespace {

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// One channel from two hex digits, in [0, 1].
std::optional<float> Channel(std::string_view digits) {
    // The caller must pass at least two characters, since both are read without a length check.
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
    // Only "#rrggbb" and "#rrggbbaa" lengths pass, which also makes the index below valid for an
    // empty string.
    if (hexColor.size() != 7 && hexColor.size() != 9) return white;
    if (hexColor[0] != '#') return white;
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Seven characters give 3 pairs and leave alpha at 1, nine give 4. For "#faa00d" the pairs are
    // fa, a0 and 0d, so red is (15 * 16 + 10) / 255, about 0.98.
    const size_t count = (hexColor.size() - 1) / 2;
    for (size_t i = 0; i < count; ++i) {
        auto value = Channel(hexColor.substr(1 + 2 * i, 2));
        // One bad digit discards the channels already read, so a half-parsed colour is never
        // returned.
        if (!value) return white;
        channels[i] = *value;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

LevelTemplate Utils::LoadLevelTemplate(int levelId) {
    if (!levelTemplateSource_) return nullptr;
    // Callers treat null as a level that does not exist, so no lookup failure
    // may travel further than here.
    try {
        return levelTemplateSource_(levelId);
    } catch (const std::exception& e) {
        Engine::Log::Error("level template " + std::to_string(levelId) + ": " + e.what());
    } catch (...) {
        Engine::Log::Error("level template " + std::to_string(levelId) + ": lookup failed");
    }
    return nullptr;
}

std::optional<std::string> Utils::GetLevelTemplateName(int levelId) {
    const LevelTemplate level = LoadLevelTemplate(levelId);
    // The null test must precede the dereference. The string test below matters too:
    // get<std::string> throws on other JSON types, and the handlers in LoadLevelTemplate do not
    // cover this method.
    if (!level || !level->is_object()) return std::nullopt;
    const auto name = level->find("name");
    if (name == level->end() || !name->is_string()) return std::nullopt;
    return name->get<std::string>();
}

void Utils::SetLevelTemplateSource(std::function<LevelTemplate(int)> source) {
    // An empty function unplugs the source, after which every level loads as null.
    levelTemplateSource_ = std::move(source);
}

bool Utils::RewardedAdsAvailable() {
    // Offline the ad manager is not even asked.
    if (!HasInternetConnection() || !rewardedVideoAvailableSource_) return false;
    // A source that throws counts as having no ad ready.
    try {
        return rewardedVideoAvailableSource_();
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("rewarded ad availability: ") + e.what());
    } catch (...) {
        Engine::Log::Error("rewarded ad availability: the ad manager failed");
    }
    return false;
}

void Utils::SetRewardedVideoAvailableSource(std::function<bool()> source) {
    rewardedVideoAvailableSource_ = std::move(source);
}

}  // namespace Halvex::Plink
