#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Halvex::Plink {

// The one player of the game's sounds. It plays nothing: it keeps the effect
// requests in order (`calls`) and writes each to the trace as a "sound"
// entry, so tests and scripts can hear them. Clips are named by their
// editor field.
class SoundController final : public Engine::Component {
public:
    using Clip = std::string;

    inline static Engine::Weak<SoundController> instance;

    Clip Ding = "Ding";
    Clip CoinCollect = "CoinCollect";
    Clip FailColider = "FailColider";
    Clip ComeHome = "ComeHome";
    Clip FightClound = "FightClound";
    Clip FootStepSfx = "FootStepSfx";

    // Every request so far, as "PlayDing", "StopSFX FootStepSfx", ...
    std::vector<std::string> calls;
    // Seconds per clip, for repeats timed by a clip's length; unknown clips last 0 s.
    std::map<Clip, float> clipLengths;

    void Awake() override;
    void OnDestroy() override;

    void PlayDing();
    void PlayCollectOneCoin();
    void PlayFailColider();
    void PlayFightClound();
    void PlaySfxFootStep();
    void PlaySfxIfExist(const Clip& clip, float volume);
    void PlaySfxFromList(const Clip& clip, float volume);
    void PlayRandomSfx(const Clip& clip, float volume);
    float ClipLength(const Clip& clip) const;
    void StopSFX(const Clip& clip);

private:
    void Note(std::string_view call, std::string_view clip = {}, float volume = -1.0f);
};

}  // namespace Halvex::Plink
