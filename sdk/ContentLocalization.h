#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/Localization.h"

namespace Sdk {

// Stands in for the localisation package: phrases come from the content
// file localization/<language>.json ({"Phrase_name": "text", ...}), the
// language from the environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG),
// English when none is set or its file is missing. Read once, on first use.
class ContentLocalization final : public Localization {
public:
    static constexpr std::string_view DefaultLanguage = "en";

    std::string Translate(std::string_view phraseName, std::string_view fallback) override;

    // The language named by the environment: its first two or three letters,
    // lower case ("de_DE.UTF-8" -> "de"); DefaultLanguage for "C", "POSIX",
    // none or anything else.
    static std::string LanguageFromEnvironment();
    // Reads that language's phrases on the next Translate (tests).
    void UseLanguage(std::string language);

private:
    void Load();

    std::optional<std::string> language_;
    std::optional<std::map<std::string, std::string, std::less<>>> phrases_;
};

}  // namespace Sdk
