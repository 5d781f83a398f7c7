#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/routine/Routine.h"

namespace Halvex::Plink {

// Every sound of the game, by the name the sound controller's fields use.
// All are synthesized from the recipes in code, each on its first request,
// and kept for the rest of the run. A new sound is one more row in the
// table of GameClips.cpp.
class GameClips final {
public:
    using Clip = std::shared_ptr<const Engine::AudioClip>;
    using Recipe = Clip (*)();

    static constexpr int kSampleRate = 22050;

    GameClips() = delete;

    // Null for a name no recipe makes.
    static Clip Get(std::string_view name);
    // Synthesizes the clip afresh, past the kept one; null for an unknown name.
    static Clip Make(std::string_view name);
    // What a backend that plays nothing aloud needs of a clip: its name and
    // length. The tune, by far the longest to make, is then silence of its
    // length unless it was made already; every other clip is Get's.
    static Clip Unheard(std::string_view name);
    static std::vector<std::string> Names();
    // Makes every clip now, so none is made in the middle of play.
    static void PrepareAll();
    // The same, one clip a frame, for a loading screen to run while it waits.
    static Engine::Routine PrepareOverFrames();
};

}  // namespace Halvex::Plink
