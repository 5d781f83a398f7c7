/*
 * Sorts SDL events into pointer, back key, wheel and application changes. Feed lets either the
 * mouse or one finger own the pointer, tracked by mouseHeld_ and finger_, maps its coordinates to
 * game screen pixels and passes them to the world's Input, which shows them from its next
 * BeginFrame. Other events fall through to FeedWindow, which reports focus directly and sends
 * pauses through SetPaused.
 */
#include "engine/input/sdl/SdlInput.h"

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_mouse.h>
#include <SDL2/SDL_touch.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace Engine {

bool SdlInput::Feed(const SDL_Event& event, const SdlScreenMapping& mapping) {
    Input& input = world_.System<Input>();
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const SDL_MouseButtonEvent& b = event.button;
            // Without the SDL_TOUCH_MOUSEID test one tap could arrive twice, as a finger and as
            // the mouse event SDL makes from it.
            if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT || finger_) return false;
            Vec2 p = mapping.MouseToScreen(static_cast<float>(b.x), static_cast<float>(b.y));
            mouseHeld_ = event.type == SDL_MOUSEBUTTONDOWN;
            if (mouseHeld_) {
                input.PointerDown(p);
            } else {
                input.PointerUp(p);
            }
            return true;
        }
        // Passed on with no button held too, so the mouse position follows a hovering cursor.
        case SDL_MOUSEMOTION: {
            const SDL_MouseMotionEvent& m = event.motion;
            if (m.which == SDL_TOUCH_MOUSEID || finger_) return false;
            input.PointerMove(mapping.MouseToScreen(static_cast<float>(m.x), static_cast<float>(m.y)));
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& f = event.tfinger;
            if (f.touchId == SDL_MOUSE_TOUCHID || mouseHeld_) return false;
            Vec2 p = mapping.FingerToScreen(f.x, f.y);
            if (event.type == SDL_FINGERDOWN) {
                if (finger_) return false;
                finger_ = f.fingerId;
                input.PointerDown(p);
            } else if (finger_ && *finger_ == f.fingerId) {
                if (event.type == SDL_FINGERMOTION) {
                    input.PointerMove(p);
                } else {
                    // Frees the pointer for the next press. A second finger still down does not
                    // take over: its motion matches no stored id, so it has to lift and press
                    // again.
                    finger_.reset();
                    input.PointerUp(p);
                }
            } else {
                return false;
            }
            return true;
        }
        case SDL_KEYDOWN: {
            const SDL_Keycode key = event.key.keysym.sym;
            // Key repeats are dropped, so holding the key counts as one press.
            if (event.key.repeat != 0 || (key != SDLK_ESCAPE && key != SDLK_AC_BACK)) return false;
            input.BackPressed();
            return true;
        }
        case SDL_MOUSEWHEEL: {
            const SDL_MouseWheelEvent& w = event.wheel;
            if (w.which == SDL_TOUCH_MOUSEID || w.preciseY == 0.0f) return false;
            // SDL reports flipped scrolling with the sign reversed; negating it restores the
            // wheel's physical direction, so -1.5 becomes 1.5.
            input.Scroll(w.direction == SDL_MOUSEWHEEL_FLIPPED ? -w.preciseY : w.preciseY);
            return true;
        }
        default:
            return FeedWindow(event);
    }
}

bool SdlInput::FeedWindow(const SDL_Event& event) {
    switch (event.type) {
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED: world_.SetApplicationFocus(true); return true;
                case SDL_WINDOWEVENT_FOCUS_LOST: world_.SetApplicationFocus(false); return true;
                case SDL_WINDOWEVENT_MINIMIZED: SetPaused(true); return true;
                // Restored also follows an un-maximise; SetPaused ignores that.
                case SDL_WINDOWEVENT_RESTORED: SetPaused(false); return true;
                default: return false;
            }
        case SDL_APP_WILLENTERBACKGROUND: SetPaused(true); return true;
        case SDL_APP_DIDENTERFOREGROUND: SetPaused(false); return true;
        default: return false;
    }
}

void SdlInput::SetPaused(bool paused) {
    // Minimising and entering the background may both be reported for one pause; components hear
    // only of a real change.
    if (paused == paused_) return;
    paused_ = paused;
    if (paused) {
        // The app leaves the screen: a finger or button held now never comes
        // back up, as on a phone sent to the background.
        world_.System<Input>().PointerCancel();
        // With the id forgotten, a late motion or lift of that finger is ignored, and the next
        // press may come from either device.
        finger_.reset();
        mouseHeld_ = false;
    }
    // Handlers run at once, while the cancel above waits in Input's queue, so during
    // OnApplicationPause the touch can still read as held.
    world_.SetApplicationPause(paused);
}

}  // namespace Engine
