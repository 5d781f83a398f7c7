#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace Engine {

class Animation;
class AnimationState;

// One animation playing (or queued) on a track of an AnimationState. The
// state owns it; a pointer stays valid until the entry ends (End fired and
// the state has moved on). Hold a Weak<TrackEntry> to keep one longer.
// Times are seconds.
class TrackEntry final : public Object {
public:
    using Callback = std::function<void(TrackEntry&)>;

    const Animation& animation() const { return *animation_; }
    const std::string& animationName() const;
    bool IsEmptyAnimation() const;
    int trackIndex() const { return trackIndex_; }

    bool loop = false;
    // Seconds before a current entry starts playing; for a queued entry, the
    // previous entry's trackTime at which this one takes over.
    float delay = 0.0f;
    float trackTime = 0.0f;  // seconds played, in this entry's own time (timeScale applied)
    float timeScale = 1.0f;
    // Crossfade from what played before, over this many seconds (0: a cut).
    // May be changed in the frame the entry is set.
    float mixDuration = 0.0f;
    float mixTime = 0.0f;
    float animationStart = 0.0f;  // the part of the animation played (and looped)
    float animationEnd = 0.0f;    // the animation's duration unless changed

    // Seconds into the animation shown now: looped or held at the end.
    float AnimationTime() const;
    // The first play-through has finished (loops included).
    bool IsComplete() const { return trackTime >= animationEnd - animationStart; }
    // The entry this one crossfades from, and the one queued after it (null if none).
    TrackEntry* mixingFrom() const { return mixingFrom_.get(); }
    TrackEntry* next() const { return next_.get(); }

    Callback Start;     // became the track's current entry
    Callback Complete;  // each time a loop ends, or once when a non-looping one reaches its end
    Callback End;       // will never be applied again (replaced and mixed out, or cleared)

private:
    friend class AnimationState;

    TrackEntry(const Animation* animation, int track, bool loopIt);

    const Animation* animation_;
    int trackIndex_;
    std::shared_ptr<TrackEntry> mixingFrom_;
    std::shared_ptr<TrackEntry> next_;
    bool shown_ = false;      // applied or played at least once
    bool completed_ = false;  // a non-looping entry has reported Complete
    bool ended_ = false;      // End has been queued
};

}  // namespace Engine
