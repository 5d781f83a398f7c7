#pragma once

namespace Halvex::Plink {

// Registers, for level templates, every component type of level play with its
// editor fields (the scripted action nodes too), and the engine types the
// level templates use (colliders, sprite, line and skeleton renderers,
// sorting groups). Safe to call again.
//
// Sprites in templates are vector pictures:
//   "sprite": {"shapes": [{"rect": [x, y, w, h], "radius": r, "color": "#rrggbb"},
//                         {"circle": [x, y, r], "color": ...},
//                         {"ellipse": [x, y, rx, ry], "rotation": degrees, "color": ...},
//                         {"polygon": [x0, y0, x1, y1, ...], "color": ...},
//                         {"stroke": [x0, y0, ...], "width": w, "color": ...}]}
// in the sprite's local units, as skeleton attachments are written.
void RegisterLevelComponents();

}  // namespace Halvex::Plink
