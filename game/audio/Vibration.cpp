#include "game/audio/Vibration.h"

#include <cstdint>

#include "engine/platform/Vibrator.h"

namespace Halvex::Plink {

void Vibration::Vibrate(long long milliseconds) { Engine::Vibrator::Vibrate(static_cast<int64_t>(milliseconds)); }

void Vibration::VibratePop() { Vibrate(50); }

}  // namespace Halvex::Plink
