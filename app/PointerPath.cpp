/*
 * Turns a drag into the pointer event for a given frame. The constructor works out once on which
 * frame each point is reached, and At only reads that table, so frames may be asked for in any
 * order. The point list must not be empty, since At takes its first and last point.
 */
#include "app/PointerPath.h"

#include <algorithm>
#include <cmath>

namespace App {

PointerPath::PointerPath(ScriptDrag drag, double frameSeconds) : drag_(std::move(drag)) {
    const auto frames = std::max<int64_t>(1, std::llround(drag_.seconds / frameSeconds));
    const std::vector<Engine::Vec2>& points = drag_.points;
    reachFrame_.assign(points.size(), 0);
    if (points.size() < 2) {
        upFrame_ = frames;  // a press held in place
        return;
    }
    std::vector<double> along(points.size(), 0.0);  // path length up to each point
    for (size_t k = 1; k < points.size(); ++k) {
        along[k] = along[k - 1] + Engine::Vec2::Distance(points[k - 1], points[k]);
    }
    const double total = along.back();
    for (size_t k = 1; k < points.size(); ++k) {
        int64_t even = total > 0.0 ? std::llround(static_cast<double>(frames) * along[k] / total)
                                   : static_cast<int64_t>(k);
        // Each point gets a frame of its own. Three points one unit apart with frames = 1 give
        // even = 1 and 1, so reachFrame_ is 0, 1, 2 and the release is on 3.
        reachFrame_[k] = std::max(reachFrame_[k - 1] + 1, even);
    }
    upFrame_ = reachFrame_.back() + 1;
}

PointerPath::Step PointerPath::At(int64_t frame) const {
    const std::vector<Engine::Vec2>& points = drag_.points;
    if (frame == 0) return {Op::Down, points.front(), true};
    if (frame == upFrame_) return {Op::Up, points.back(), true};
    if (frame < 0 || frame > upFrame_ || points.size() < 2) return {};
    // The segment being walked: the first point reached on or after this frame.
    auto next = std::lower_bound(reachFrame_.begin(), reachFrame_.end(), frame);
    // k is at least 1 here, as reachFrame_[0] is 0 and frame is above it.
    size_t k = static_cast<size_t>(next - reachFrame_.begin());
    int64_t from = reachFrame_[k - 1], to = reachFrame_[k];
    if (frame == to) return {Op::Move, points[k], true};  // exactly, not through a lerp's rounding
    float t = static_cast<float>(static_cast<double>(frame - from) / static_cast<double>(to - from));
    return {Op::Move, Engine::Vec2::Lerp(points[k - 1], points[k], t), false};
}

}  // namespace App
