#pragma once

#include <optional>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/core/WorldSystem.h"
#include "engine/input/Touch.h"

namespace Engine {

// Pointer input of one frame: a single touch and mouse button 0, both driven by
// one pointer (a phone's finger, the desktop mouse or a script). Get it with
// World::Current().System<Input>().
//
// Feeding may happen at any time between frames; BeginFrame turns what was fed
// into this frame's state. A frame shows at most one change of the touch
// (Began, Moved, Ended or Canceled); a later change waits for the next frame, so
// a press and release between two frames gives Began, then Ended, and the point
// where the finger went down is never skipped. Moves in a row merge into one.
//
// Main thread only.
class Input final : public WorldSystem {
public:
    // Feeding, in game screen pixels with the origin at the bottom-left.
    void PointerDown(Vec2 screenPos);  // while already down: a move
    void PointerMove(Vec2 screenPos);  // while up: only the mouse position follows
    void PointerUp(Vec2 screenPos);
    // The system took the pointer away (focus lost): phase Canceled, and the
    // mouse button is released without a button-up, so nothing reads it as a release.
    void PointerCancel();
    // The system's back key (Esc on the desktop, a phone's back button).
    void BackPressed() { backQueued_ = true; }
    // The mouse wheel, in notches; positive when turned away from the player.
    void Scroll(float notches) { scrollQueued_ += notches; }

    // This frame's state.
    int touchCount() const { return touch_ ? 1 : 0; }
    // Index 0 while touchCount() is 1; any other index is an error and gives a
    // Canceled touch, which game code ignores.
    Touch GetTouch(int index) const;
    bool GetMouseButtonDown(int button) const { return button == 0 && mouseDown_; }
    bool GetMouseButton(int button) const { return button == 0 && IsHeld(); }
    bool GetMouseButtonUp(int button) const { return button == 0 && mouseUp_; }
    Vec3 mousePosition() const { return {mousePosition_.x, mousePosition_.y, 0.0f}; }
    // True in the one frame after the back key was pressed, however often it was.
    bool GetBackDown() const { return backDown_; }
    // The notches the wheel turned since the last frame.
    float scrollDelta() const { return scroll_; }

    void BeginFrame(World& world) override;

private:
    enum class EventType { Down, Move, Up, Cancel };
    struct Event {
        EventType type;
        Vec2 position;
    };

    void Queue(EventType type, Vec2 position);
    // Applies one event to this frame; false when it has to wait for the next one.
    bool Apply(const Event& event);
    bool ApplyMove(Vec2 position);
    bool ChangedThisFrame() const;
    bool IsHeld() const;

    std::vector<Event> queue_;
    std::optional<Touch> touch_;
    Vec2 mousePosition_;
    bool mouseDown_ = false;
    bool mouseUp_ = false;
    bool backQueued_ = false;
    bool backDown_ = false;
    float scrollQueued_ = 0.0f;
    float scroll_ = 0.0f;
};

}  // namespace Engine
