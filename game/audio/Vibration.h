#pragma once

namespace Halvex::Plink {

// The game's haptics. Callers check GameData::VibrateEnable first.
class Vibration final {
public:
    Vibration() = delete;

    static void Vibrate(long long milliseconds);
    // The short pop of a lost level: 50 ms.
    static void VibratePop();
};

}  // namespace Halvex::Plink
