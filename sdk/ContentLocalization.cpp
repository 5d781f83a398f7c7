/*
 * Turns a phrase name into text from a table that is loaded on the first Translate and kept until
 * UseLanguage drops it. Load settles the language, reads its file, tries the default language if
 * that fails and at worst ends with an empty table, so that the caller's fallback covers the gaps.
 */
#include "sdk/ContentLocalization.h"

#include <cctype>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/Resources.h"

namespace Sdk {

namespace {

// "de_DE.UTF-8" -> "de"; empty unless it starts with two or three letters.
std::string LanguageOf(std::string_view locale) {
    std::string code;
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // The letters must stop at the end of the text or at one of these marks, so "de-DE" gives an
    // empty string. The size test comes first and keeps the index inside the text.
    const bool ends = code.size() == locale.size() || locale[code.size()] == '_' || locale[code.size()] == '.' ||
                      locale[code.size()] == '@' || locale[code.size()] == ':';
    return (code.size() == 2 || code.size() == 3) && ends ? code : std::string();
}

std::optional<std::map<std::string, std::string, std::less<>>> ReadPhrases(const std::string& language) {
    const std::optional<std::string> text = Engine::Resources::LoadText("localization/" + language);
    if (!text) return std::nullopt;
    const std::optional<nlohmann::ordered_json> root = Engine::JsonRecord::Parse(*text);
    if (!root || !root->is_object()) {
        Engine::Log::Error("localization/" + language + ".json is not a JSON object; phrases fall back");
        return std::nullopt;
    }
    std::map<std::string, std::string, std::less<>> phrases;
    for (const auto& [name, value] : root->items()) {
        if (value.is_string()) phrases.emplace(name, value.get<std::string>());
    }
    return phrases;
}

}  // namespace

std::string ContentLocalization::LanguageFromEnvironment() {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        // The first variable with a value decides, even if it names no language: with LC_ALL=C and
        // LANG=de_DE the result is the default, not "de".
        const std::string code = LanguageOf(value);
        // "C" and "POSIX" name no language: the default is meant.
        return code.empty() || code == "c" || code == "posix" ? std::string(DefaultLanguage) : code;
    }
    return std::string(DefaultLanguage);
}

void ContentLocalization::UseLanguage(std::string language) {
    language_ = std::move(language);
    phrases_.reset();
}

void ContentLocalization::Load() {
    if (!language_) language_ = LanguageFromEnvironment();
    phrases_ = ReadPhrases(LanguageOf(*language_));
    if (!phrases_ && *language_ != DefaultLanguage) phrases_ = ReadPhrases(std::string(DefaultLanguage));
    // The empty table marks the load as done; without it each Translate would read the files
    // again.
    if (!phrases_) phrases_.emplace();
}

std::string ContentLocalization::Translate(std::string_view phraseName, std::string_view fallback) {
    if (!phrases_) Load();
    const auto it = phrases_->find(phraseName);
    return it != phrases_->end() && !it->second.empty() ? it->second : std::string(fallback);
}

}  // namespace Sdk
