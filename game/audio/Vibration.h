#pragma once

namespace Halvex::Plink {

// The game's haptics, over the engine's vibrator. Callers check
// GameData::VibrateEnable first.
class Vibration final {
public:
    Vibration() = delete;

    // Once, when the game manager is created; later calls do nothing.
    static void Init();
    static bool Initialized();
    // The desktop's vibrator needs no set-up, so a request before Init is
    // still recorded.
    static void Vibrate(long long milliseconds);
    // The short pop of a lost level: 50 ms.
    static void VibratePop();
};

}  // namespace Halvex::Plink
