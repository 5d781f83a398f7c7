/*
 * Plays animations on numbered tracks, crossfades between them and reports Start, Complete and
 * End. A track holds its current entry; next_ leads to the entries queued behind it and
 * mixingFrom_ to those still fading out. Update moves time on and makes the switches, and Apply
 * turns the resulting times into a pose. Events are collected while the tracks change and
 * delivered by Drain afterwards. Entries taken off a track wait in retired_ until the next Update,
 * so raw pointers handed to callers outlive the change.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Skeleton.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {
// Crossfades deeper than this are cut: three animations blending is already invisible.
constexpr int kMaxMixDepth = 3;
}  // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data)
    : data_(data ? std::move(data) : std::make_shared<const SkeletonData>()) {}

void AnimationState::Reset(std::shared_ptr<const SkeletonData> data) {
    // Runs while the old data is still held, because End callbacks may read the entries'
    // animations. Mix times are kept, as they are stored by name.
    ClearTracks();
    data_ = data ? std::move(data) : std::make_shared<const SkeletonData>();
}

void AnimationState::SetMix(std::string_view from, std::string_view to, float seconds) {
    mixes_[{std::string(from), std::string(to)}] = std::max(0.0f, seconds);
}

float AnimationState::GetMix(const Animation& from, const Animation& to) const {
    // The pair is directional: a mix set from walk to run says nothing about run to walk. A mix
    // set to 0 still wins over defaultMix.
    auto it = mixes_.find({from.name, to.name});
    return it != mixes_.end() ? it->second : defaultMix;
}

bool AnimationState::ValidTrack(int track) const {
    if (track >= 0 && track < kMaxTracks) return true;
    Log::Error("skeleton \"" + data_->name + "\": no track " + std::to_string(track) + " (0 to " +
               std::to_string(kMaxTracks - 1) + ")");
    return false;
}

const Animation* AnimationState::FindOrReport(std::string_view name) const {
    const Animation* animation = data_->FindAnimation(name);
    if (!animation) {
        Log::Error("skeleton \"" + data_->name + "\": no animation \"" + std::string(name) +
                   "\"; the track keeps what it plays");
    }
    return animation;
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<size_t>(track)].get();
}

AnimationState::EntryPtr AnimationState::NewEntry(int track, const Animation* animation, bool loop,
                                                  const TrackEntry* last) {
    EntryPtr entry(new TrackEntry(animation, track, loop));
    if (last) entry->mixDuration = GetMix(last->animation(), entry->animation());
    return entry;
}

TrackEntry* AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    if (!ValidTrack(track)) return nullptr;
    const Animation* animation = FindOrReport(name);
    if (!animation) return nullptr;
    TrackEntry* current = GetCurrent(track);
    // Reached only once track and name are known to be good, so a failed call leaves both the
    // current entry and its queue alone.
    if (current) DisposeQueued(*current);
    EntryPtr entry = NewEntry(track, animation, loop, current);
    SetCurrent(track, entry);
    Drain();
    return entry.get();
}

TrackEntry* AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    if (!ValidTrack(track)) return nullptr;
    const Animation* animation = FindOrReport(name);
    if (!animation) return nullptr;
    TrackEntry* last = GetCurrent(track);
    while (last && last->next()) last = last->next();
    return Queue(track, NewEntry(track, animation, loop, last), delay);
}

TrackEntry* AnimationState::SetEmptyAnimation(int track, float mixDuration) {
    if (!ValidTrack(track)) return nullptr;
    TrackEntry* current = GetCurrent(track);
    if (current) DisposeQueued(*current);
    // A null animation makes an empty entry: it keys nothing, so what played before fades out over
    // mixDuration, and Update then empties the track.
    EntryPtr entry = NewEntry(track, nullptr, false, nullptr);
    entry->mixDuration = std::max(0.0f, mixDuration);
    SetCurrent(track, entry);
    Drain();
    return entry.get();
}

TrackEntry* AnimationState::AddEmptyAnimation(int track, float mixDuration, float delay) {
    if (!ValidTrack(track)) return nullptr;
    EntryPtr entry = NewEntry(track, nullptr, false, nullptr);
    entry->mixDuration = std::max(0.0f, mixDuration);
    return Queue(track, std::move(entry), delay);
}

TrackEntry* AnimationState::Queue(int track, EntryPtr entry, float delay) {
    TrackEntry* last = GetCurrent(track);
    while (last && last->next()) last = last->next();
    TrackEntry* raw = entry.get();
    if (!last) {
        // With nothing to wait behind, the delay is a countdown on the entry itself, which Update
        // runs down before any time passes for it.
        entry->delay = std::max(0.0f, delay);
        SetCurrent(track, std::move(entry));
        Drain();
        return raw;
    }
    // A delay of zero or less counts from the end of the last entry, less the crossfade, so the
    // fade finishes at that end. For a loop of length 2 at track time 4.5 the end is 6; with a
    // delay of 0 and a mix of 0.2 the switch comes at 5.8.
    if (delay <= 0.0f) {
        float length = last->animationEnd - last->animationStart;
        float end = last->trackTime;
        if (length > 0.0f) {
            end = last->loop ? length * (1.0f + std::floor(last->trackTime / length)) : std::max(length, last->trackTime);
        }
        delay = std::max(0.0f, end + delay - entry->mixDuration);
    }
    entry->delay = delay;
    last->next_ = std::move(entry);
    return raw;
}

void AnimationState::SetCurrent(int track, EntryPtr entry) {
    if (tracks_.size() <= static_cast<size_t>(track)) tracks_.resize(static_cast<size_t>(track) + 1);
    EntryPtr old = std::move(tracks_[static_cast<size_t>(track)]);
    tracks_[static_cast<size_t>(track)] = entry;
    if (old) {
        if (old->shown_) {
            entry->mixingFrom_ = std::move(old);
        } else {
            // Never shown: the crossfade starts from what it was itself fading from.
            entry->mixingFrom_ = std::move(old->mixingFrom_);
            // Its mixingFrom_ was moved out first, so only this entry ends. If A is showing and B
            // then C are set before the next update, C fades from A and B gets its End.
            EndChain(std::move(old));
        }
        entry->mixTime = 0.0f;
        TrimChain(*entry);
    }
    Enqueue(EventType::Start, entry);
}

void AnimationState::TrimChain(TrackEntry& entry) {
    TrackEntry* link = &entry;
    // Three steps back from the current entry reach the oldest fade that is kept; whatever that
    // one was fading from ends now.
    for (int depth = 0; link && depth < kMaxMixDepth; ++depth) link = link->mixingFrom_.get();
    if (link && link->mixingFrom_) EndChain(std::move(link->mixingFrom_));
}

void AnimationState::DisposeQueued(TrackEntry& entry) {
    // Queued entries that never started just go: they get no End.
    for (EntryPtr queued = std::move(entry.next_); queued; queued = std::move(queued->next_)) {
        // Kept so that pointers returned when these were queued stay valid until the next Update.
        retired_.push_back(queued);
    }
}

void AnimationState::EndChain(EntryPtr entry) {
    std::vector<EntryPtr> chain;
    // A null entry gives an empty chain, so callers may pass the slot of an empty track.
    for (EntryPtr link = std::move(entry); link; link = link->mixingFrom_) chain.push_back(link);
    // Oldest first: what faded out longest ago ends before what replaced it.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        DisposeQueued(**it);
        // The flag limits each entry to one End, however often it turns up in a chain.
        if (!(*it)->ended_) {
            (*it)->ended_ = true;
            Enqueue(EventType::End, *it);
        }
        retired_.push_back(*it);
    }
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return;
    EndChain(std::move(tracks_[static_cast<size_t>(track)]));
    Drain();
}

void AnimationState::ClearTracks() {
    for (EntryPtr& entry : tracks_) EndChain(std::move(entry));
    tracks_.clear();
    // Every track is already gone when the End callbacks run, so a callback that starts a new
    // animation is not undone by this call.
    Drain();
}

void AnimationState::Update(float deltaSeconds) {
    retired_.clear();
    float delta = std::max(0.0f, deltaSeconds * timeScale);
    for (size_t i = 0; i < tracks_.size(); ++i) {
        // A copy that keeps the entry alive while SetCurrent or EndChain moves it out of its slot.
        EntryPtr current = tracks_[i];
        if (!current) continue;
        float d = delta;
        if (current->delay > 0.0f) {
            current->delay -= d;
            if (current->delay > 0.0f) continue;
            // Time beyond the delay goes to the animation: 0.05 s left and a step of 0.1 s leave
            // 0.05 s to play.
            d = -current->delay;
            current->delay = 0.0f;
        }
        if (EntryPtr next = current->next_) {
            // The switch comes when the current entry's own time reaches the queued delay.
            float scale = std::max(0.0f, current->timeScale);
            // Measured in the current entry's track time, hence the scaling. At track time 0.9
            // with a step of 0.2, scale 2 and a queued delay of 1.0, the overshoot is 0.3, which
            // divided by the scale leaves 0.15 s for the next entry.
            float overshoot = current->trackTime + d * scale - next->delay;
            if (overshoot >= 0.0f) {
                AdvanceMixes(*current, d);
                // Comes before the switch, so a Complete due in this step is queued ahead of the
                // next entry's Start, and the entry counts as shown and can be faded from.
                AdvanceTime(current, d);
                float leftover = scale > 0.0f ? overshoot / scale : 0.0f;
                // Unlinked before the switch: when the old entry ends, EndChain disposes of
                // everything behind its next_, which would strip the new current entry of its own
                // queue.
                current->next_.reset();
                next->delay = 0.0f;
                SetCurrent(static_cast<int>(i), next);
                // SetCurrent has just set this to 0; the fade is owed the same leftover time as
                // the animation.
                next->mixTime = leftover;
                AdvanceTime(next, leftover);
                continue;
            }
        }
        AdvanceMixes(*current, d);
        AdvanceTime(current, d);
        // An empty entry that has faded the track out leaves it empty.
        if (current->IsEmptyAnimation() && !current->mixingFrom_ && !current->next_ && tracks_[i] == current) {
            EndChain(std::move(tracks_[i]));
        }
    }
    Drain();
}

void AnimationState::AdvanceMixes(TrackEntry& entry, float delta) {
    TrackEntry* from = entry.mixingFrom_.get();
    if (!from) return;
    AdvanceMixes(*from, delta);
    // The outgoing animation keeps moving while it fades; it reports nothing more.
    from->trackTime += delta * std::max(0.0f, from->timeScale);
    entry.mixTime += delta;
    // Takes along everything the outgoing entry was itself fading from. With a mixDuration of 0
    // the fade ends on the first advance.
    if (entry.mixTime >= entry.mixDuration) EndChain(std::move(entry.mixingFrom_));
}

void AnimationState::AdvanceTime(const EntryPtr& current, float delta) {
    TrackEntry& entry = *current;
    float before = entry.trackTime;
    float after = before + delta * std::max(0.0f, entry.timeScale);
    entry.trackTime = after;
    entry.shown_ = true;
    float length = entry.animationEnd - entry.animationStart;
    bool complete = false;
    if (entry.loop) {
        // Once per update that passes the end of a loop (every update for a zero-length loop).
        complete = length <= 0.0f || std::floor(after / length) > std::floor(before / length);
    } else if (!entry.completed_ && after >= length) {
        entry.completed_ = true;
        complete = true;
    }
    if (complete) Enqueue(EventType::Complete, current);
}

void AnimationState::Apply(Skeleton& skeleton) {
    const SkeletonPose& setup = skeleton.setupPose();
    SkeletonPose& pose = Scratch(0);
    // Starting from the setup pose returns values that no track keys any more to their setup.
    // Tracks follow in index order, so a higher one writes over a lower one.
    pose = setup;
    for (const EntryPtr& entry : tracks_) {
        if (entry && entry->delay <= 0.0f) ApplyEntry(*entry, setup, pose, 1);
    }
    skeleton.SetPose(pose);
}

void AnimationState::MarkApplied() {
    for (const EntryPtr& entry : tracks_) {
        if (!entry || entry->delay > 0.0f) continue;
        // Marks the entries as ApplyEntry would, without computing a pose, so a later animation
        // crossfades from them.
        for (TrackEntry* e = entry.get(); e; e = e->mixingFrom_.get()) e->shown_ = true;
    }
}

SkeletonPose& AnimationState::Scratch(size_t index) {
    if (scratch_.size() <= index) scratch_.resize(index + 1);
    return scratch_[index];
}

void AnimationState::ApplyEntry(TrackEntry& entry, const SkeletonPose& setup, SkeletonPose& pose, size_t depth) {
    entry.shown_ = true;
    if (!entry.mixingFrom_) {
        entry.animation_->Apply(setup, pose, entry.AnimationTime());
        return;
    }
    SkeletonPose& from = Scratch(depth);
    from = pose;
    // This level uses the scratch poses at depth and depth + 1, so the nested fade begins at depth
    // + 2. Both sides start from the pose the lower tracks left.
    ApplyEntry(*entry.mixingFrom_, setup, from, depth + 2);
    SkeletonPose& own = Scratch(depth + 1);
    own = pose;
    entry.animation_->Apply(setup, own, entry.AnimationTime());
    // The new animation's share: 0.05 s into a 0.2 s fade it is 0.25. Without a duration it takes
    // over at once.
    float w = entry.mixDuration > 0.0f ? std::min(1.0f, entry.mixTime / entry.mixDuration) : 1.0f;
    SkeletonPose::Lerp(from, own, w, pose);
}

void AnimationState::Enqueue(EventType type, const EntryPtr& entry) { events_.emplace_back(type, entry); }

void AnimationState::Drain() {
    if (draining_) return;  // the outer drain reaches events queued by callbacks
    draining_ = true;
    for (size_t i = 0; i < events_.size(); ++i) {
        auto [type, entry] = events_[i];  // a copy: callbacks may queue more and move the vector
        // Copies of the callbacks too, since a callback may replace itself.
        TrackEntry::Callback own, all;
        switch (type) {
        case EventType::Start:
            own = entry->Start;
            all = Start;
            break;
        case EventType::Complete:
            own = entry->Complete;
            all = Complete;
            break;
        case EventType::End:
            own = entry->End;
            all = End;
            break;
        }
        if (own) own(*entry);
        if (all) all(*entry);
    }
    // Cleared only after the loop, which rechecks the size each time and so also delivers what
    // callbacks queued.
    events_.clear();
    draining_ = false;
}

}  // namespace Engine
