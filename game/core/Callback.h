#pragma once

#include <functional>

namespace Halvex::Plink {

// The game's no-argument, no-result callback. An empty one means "none".
using Callback = std::function<void()>;

}  // namespace Halvex::Plink
