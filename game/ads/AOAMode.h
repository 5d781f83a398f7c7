#pragma once

#include <cstdint>

namespace Halvex::Ads {

// The occasions on which app-open ads may show.
enum class AOAMode : std::int32_t {
    CoolStarts = 0,  // a cold start, while the loading screen is up
    AppSwitch = 1,   // a return from the background
    Both = 2,
};

}  // namespace Halvex::Ads
