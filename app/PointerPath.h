#pragma once

#include <cstdint>
#include <vector>

#include "app/ScriptAction.h"
#include "engine/core/Vec2.h"

namespace App {

// A scripted finger gesture paced in frames. Frame 0 presses at the first
// point; the following frames move at an even pace through the others,
// landing on each listed point exactly on some frame (at least one frame per
// segment, so no corner is cut when frames are few); the frame after the last
// point releases there. A single point is held for the gesture's seconds.
// Positions are computed per frame, so a long gesture costs no memory.
class PointerPath final {
public:
    enum class Op { None, Down, Move, Up };
    struct Step {
        Op op = Op::None;
        Engine::Vec2 point;  // in the gesture's space
        bool reachesListedPoint = false;
    };

    PointerPath(ScriptDrag drag, double frameSeconds);

    bool screenSpace() const { return drag_.screenSpace; }
    // The release frame; the gesture takes upFrame() + 1 frames.
    int64_t upFrame() const { return upFrame_; }
    // None past the release.
    Step At(int64_t frame) const;

private:
    ScriptDrag drag_;
    std::vector<int64_t> reachFrame_;  // the frame each listed point is reached on; the first is 0
    int64_t upFrame_ = 1;
};

}  // namespace App
