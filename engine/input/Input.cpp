/*
 * Holds fed pointer events in a queue and replays them against the current touch when BeginFrame
 * runs. Apply and ApplyMove decide from the touch's phase whether an event still fits into this
 * frame; the first one refused stays queued with those behind it, so order is kept. Back key and
 * wheel input bypass the queue and are handed over whole.
 */
#include "engine/input/Input.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace Engine {

void Input::PointerDown(Vec2 screenPos) { Queue(EventType::Down, screenPos); }
void Input::PointerMove(Vec2 screenPos) { Queue(EventType::Move, screenPos); }
void Input::PointerUp(Vec2 screenPos) { Queue(EventType::Up, screenPos); }
void Input::PointerCancel() { Queue(EventType::Cancel, mousePosition_); }

void Input::Queue(EventType type, Vec2 position) {
    // Merging moves loses nothing a frame could show, and bounds the queue by
    // the number of presses and releases.
    if (type == EventType::Move && !queue_.empty() && queue_.back().type == EventType::Move) {
        // The delta survives the merge, because ApplyMove measures from the touch's last applied
        // position: moves to x 10, 20 and 30 from 0 still give 30.
        queue_.back().position = position;
        return;
    }
    queue_.push_back({type, position});
}

Touch Input::GetTouch(int index) const {
    if (index != 0 || !touch_) {
        Log::Error("Input::GetTouch(" + std::to_string(index) + ") with " + std::to_string(touchCount()) +
                   " touches");
        return Touch{};
    }
    return *touch_;
}

bool Input::IsHeld() const {
    return touch_ && touch_->phase != TouchPhase::Ended && touch_->phase != TouchPhase::Canceled;
}

bool Input::ChangedThisFrame() const { return touch_ && touch_->phase != TouchPhase::Stationary; }

// Last frame's touch must be settled before the queue is applied: ChangedThisFrame reads the
// phase, so a leftover Moved would hold back a release.
void Input::BeginFrame(World&) {
    mouseDown_ = false;
    mouseUp_ = false;
    backDown_ = std::exchange(backQueued_, false);
    scroll_ = std::exchange(scrollQueued_, 0.0f);
    if (touch_) {
        if (IsHeld()) {
            touch_->phase = TouchPhase::Stationary;
            touch_->deltaPosition = {};
        } else {
            touch_.reset();  // a released finger is gone the frame after
        }
    }
    // Down, a move to a new point and Up fed together take three frames: Began refuses the move,
    // then Moved refuses the release, then Ended.
    size_t applied = 0;
    while (applied < queue_.size() && Apply(queue_[applied])) ++applied;
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(applied));
}

bool Input::Apply(const Event& event) {
    switch (event.type) {
        case EventType::Move:
            return ApplyMove(event.position);
        case EventType::Down:
            if (IsHeld()) return ApplyMove(event.position);
            if (touch_) return false;  // released this frame: the new press is next frame's
            touch_ = Touch{0, event.position, {}, TouchPhase::Began};
            mousePosition_ = event.position;
            mouseDown_ = true;
            return true;
        case EventType::Up:
            // A release with nothing held sets no button-up; only the mouse position follows.
            if (!IsHeld()) {
                mousePosition_ = event.position;
                return true;
            }
            if (ChangedThisFrame()) return false;
            touch_->deltaPosition = event.position - touch_->position;
            touch_->position = event.position;
            touch_->phase = TouchPhase::Ended;
            mousePosition_ = event.position;
            mouseUp_ = true;
            return true;
        case EventType::Cancel:
            if (!IsHeld()) return true;
            if (ChangedThisFrame()) return false;
            touch_->phase = TouchPhase::Canceled;
            return true;
    }
    return true;
}

bool Input::ApplyMove(Vec2 position) {
    if (!touch_) {
        mousePosition_ = position;  // hovering
        return true;
    }
    // Waits while the touch shows its press point, or until a finished touch has been cleared and
    // the move counts as hovering.
    if (!IsHeld() || touch_->phase == TouchPhase::Began) return false;
    if (position == touch_->position) return true;  // no movement keeps it Stationary
    // Adds up, since a Down while held is also a move and several can land in one frame.
    touch_->deltaPosition += position - touch_->position;
    touch_->position = position;
    touch_->phase = TouchPhase::Moved;
    mousePosition_ = position;
    return true;
}

}  // namespace Engine
