/*
 * Works out which moment of an animation a track entry shows, from the time it has played and the
 * part chosen. Entries made without an animation share one empty animation, which is recognised by
 * its address.
 */
#include "engine/anim/TrackEntry.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animation.h"

namespace Engine {

namespace {
// What SetEmptyAnimation plays: no timelines, so the track shows nothing of its own.
const Animation& EmptyAnimation() {
    static const Animation empty{"<empty>", 0.0f, {}, {}, {}};
    return empty;
}
}  // namespace

TrackEntry::TrackEntry(const Animation* animation, int track, bool loopIt)
    : loop(loopIt), animation_(animation ? animation : &EmptyAnimation()), trackIndex_(track) {
    animationEnd = animation_->duration;
}

const std::string& TrackEntry::animationName() const { return animation_->name; }

bool TrackEntry::IsEmptyAnimation() const { return animation_ == &EmptyAnimation(); }

float TrackEntry::AnimationTime() const {
    float length = animationEnd - animationStart;
    // With a part from 1 to 3 s, a trackTime of 5 shows 1 + fmod(5, 2) = 2 s when looped and 3 s
    // when held.
    if (loop) return length > 0.0f ? animationStart + std::fmod(trackTime, length) : animationStart;
    return std::min(animationStart + trackTime, animationEnd);
}

}  // namespace Engine
