#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonPose.h"
#include "engine/anim/TrackEntry.h"

namespace Engine {

class Skeleton;

// Plays animations of one skeleton data by name on numbered tracks. Higher
// tracks apply over lower ones (a property a higher track keys wins); a new
// animation on a track crossfades from the previous over its entry's
// mixDuration. Update advances time and fires callbacks; Apply poses a
// skeleton. Callbacks run after the state has been updated, so they may set
// or clear animations (of this state too).
//
// Unknown animation names and bad track numbers print a message on stderr,
// leave the track as it is and return null.
class AnimationState final {
public:
    static constexpr int kMaxTracks = 16;

    explicit AnimationState(std::shared_ptr<const SkeletonData> data = nullptr);
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    // Ends every track (End fires) and plays animations of `data` from now on.
    void Reset(std::shared_ptr<const SkeletonData> data);
    const SkeletonData& data() const { return *data_; }

    float timeScale = 1.0f;   // multiplies every track's time
    float defaultMix = 0.0f;  // seconds of crossfade between animations with no mix of their own
    // The crossfade from one animation to another (both by name).
    void SetMix(std::string_view from, std::string_view to, float seconds);
    float GetMix(const Animation& from, const Animation& to) const;

    // Replaces what plays on `track`, now.
    TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
    // Queues after the last entry of `track`: delay > 0 starts it that many
    // seconds after the previous entry started; delay <= 0 starts it when
    // the previous one completes (its current loop), shifted by delay and
    // early by the mix so the crossfade ends there. On an empty track it
    // starts after max(delay, 0) seconds.
    TrackEntry* AddAnimation(int track, std::string_view name, bool loop, float delay);
    // Fades the track out to the tracks below (or the setup pose) over
    // `mixDuration`; the track is empty once the fade is over.
    TrackEntry* SetEmptyAnimation(int track, float mixDuration);
    TrackEntry* AddEmptyAnimation(int track, float mixDuration, float delay);
    // Stops at once (End fires); the skeleton shows the setup pose on the next apply.
    void ClearTracks();
    void ClearTrack(int track);
    TrackEntry* GetCurrent(int track) const;

    // Seconds of game time.
    void Update(float deltaSeconds);
    // Poses `skeleton` (whose data should be this state's): the setup pose
    // with its skin, then each track in order.
    void Apply(Skeleton& skeleton);
    // What Apply does to the tracks (each applied entry counts as shown,
    // which decides how a later animation mixes from it), without posing:
    // for a frame whose pose nobody reads.
    void MarkApplied();

    // Called for every entry, after the entry's own callback.
    TrackEntry::Callback Start;
    TrackEntry::Callback Complete;
    TrackEntry::Callback End;

private:
    enum class EventType { Start, Complete, End };
    using EntryPtr = std::shared_ptr<TrackEntry>;

    bool ValidTrack(int track) const;
    const Animation* FindOrReport(std::string_view name) const;
    EntryPtr NewEntry(int track, const Animation* animation, bool loop, const TrackEntry* last);
    TrackEntry* Queue(int track, EntryPtr entry, float delay);
    void SetCurrent(int track, EntryPtr entry);
    void AdvanceMixes(TrackEntry& entry, float delta);
    void AdvanceTime(const EntryPtr& current, float delta);
    void EndChain(EntryPtr entry);
    void TrimChain(TrackEntry& entry);
    void DisposeQueued(TrackEntry& entry);
    // `depth` picks the scratch poses of this level of a mixing chain.
    void ApplyEntry(TrackEntry& entry, const SkeletonPose& setup, SkeletonPose& pose, size_t depth);
    SkeletonPose& Scratch(size_t index);
    void Enqueue(EventType type, const EntryPtr& entry);
    void Drain();

    std::shared_ptr<const SkeletonData> data_;
    std::vector<EntryPtr> tracks_;
    std::map<std::pair<std::string, std::string>, float> mixes_;
    std::vector<std::pair<EventType, EntryPtr>> events_;
    // Entries that ended, kept until the next Update so that pointers
    // handed out this frame stay valid.
    std::vector<EntryPtr> retired_;
    bool draining_ = false;
    // Poses reused by every Apply, so a steady frame allocates none; a deque,
    // since growing it keeps the poses of the levels above in place.
    std::deque<SkeletonPose> scratch_;
};

}  // namespace Engine
