#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class SkeletonData;

// Reads skeleton data from JSON. Hand-authored files are checked strictly
// (unknown members, dangling names and unordered keys are errors), so a typo
// is reported instead of drawing a wrong picture. The format:
//   {"bones": [{"name", "parent", "x", "y", "rotation", "scaleX", "scaleY"}],   parents first
//    "attachments": {"<name>": [shape, ...]},                                  bone-space shapes
//    "slots": [{"name", "bone", "attachment", "color", "tint"}],               drawing order
//    "skins": {"<name>": {"tints": {"<group>": colour}, "slots": {"<slot>": {"attachment", "color"}}}},
//    "animations": {"<name>": {"duration", "curve", "bones": {"<bone>": {"translate": [[t, x, y], ...],
//                   "rotate": [[t, degrees]], "scale": [[t, x, y] or [t, s]]}},
//                   "slots": {"<slot>": {"color": [[t, colour]], "attachment": [[t, name or null]]}}}}}
// A shape is one of {"circle": [x, y, r]}, {"ellipse": [x, y, rx, ry], "rotation"},
// {"rect": [x, y, w, h], "radius"}, {"polygon": [x0, y0, x1, y1, ...]},
// {"stroke": [x0, y0, ...], "width"}, each with an optional "color". Colours
// are "#rrggbb" or "#rrggbbaa". A key may end with a curve to the next key:
// "linear", "stepped" or "smooth" (default: the animation's "curve", else linear).
// "duration" defaults to the last key's time.
class SkeletonJson final {
public:
    // Null with the reason in `error` (prefixed with `name`) on malformed input.
    static std::shared_ptr<SkeletonData> Read(std::string_view text, std::string_view name, std::string* error);
};

}  // namespace Engine
