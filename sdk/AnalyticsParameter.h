#pragma once

#include <string>
#include <variant>

namespace Sdk {

// One named parameter of an analytics event: text or a 64-bit float.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, double> value;
};

}  // namespace Sdk
