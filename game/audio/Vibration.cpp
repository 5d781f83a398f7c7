/*
 * Hands each request straight to the engine's vibrator; the init flag is only stored and reported,
 * and no request here depends on it.
 */
#include "game/audio/Vibration.h"

#include <cstdint>

#include "engine/platform/Vibrator.h"

namespace Halvex::Plink {

namespace {
bool gInitialized = false;
}  // namespace

void Vibration::Init() { gInitialized = true; }

bool Vibration::Initialized() { return gInitialized; }

void Vibration::Vibrate(long long milliseconds) { Engine::Vibrator::Vibrate(static_cast<int64_t>(milliseconds)); }

void Vibration::VibratePop() { Vibrate(50); }

}  // namespace Halvex::Plink
