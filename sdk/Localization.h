#pragma once

#include <string>
#include <string_view>

namespace Sdk {

// The localisation package: a phrase by name in the player's language.
class Localization {
public:
    virtual ~Localization() = default;
    // The translation of `phraseName`, or `fallback` when there is none.
    virtual std::string Translate(std::string_view phraseName, std::string_view fallback) = 0;
};

}  // namespace Sdk
