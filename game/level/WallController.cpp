/*
 * Fits four box colliders round a rectangle, which `Start` takes from the camera sizes in
 * `GameData`. A wall that is not assigned is skipped.
 */
#include "game/level/WallController.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/data/GameData.h"

namespace Halvex::Plink {

namespace {

using Engine::Vec2;
using Engine::Vec3;

void Place(Engine::BoxCollider2D* wall, Vec2 size, Vec3 position) {
    if (!wall) return;
    wall->size = size;
    wall->offset = {};
    wall->transform().SetPosition(position);
}

}  // namespace

void WallController::Init(float minX, float maxX, float minY, float maxY) {
    const float e = std::isfinite(epsilon) ? epsilon : epsilonDefault;
    if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY) || minX > maxX ||
        minY > maxY) {
        std::fprintf(stderr, "whiskerby: walls: screen box [%g, %g] x [%g, %g] is not a box; walls kept\n", minX, maxX,
                     minY, maxY);
        return;
    }
    // The extra unit of length closes the corners. For x from -5 to 5 and a top edge at 8, the top
    // wall is 11 wide and centred at 8.6, so its inner face lies at 8.1, just off screen.
    const float width = maxX - minX + thickness;
    const float height = maxY - minY + thickness;
    Place(wallTop.Get(), {width, thickness}, {0.0f, maxY + e, 0.0f});
    Place(wallBottom.Get(), {width, thickness}, {0.0f, minY - e, 0.0f});
    Place(wallLeft.Get(), {thickness, height}, {minX - e, 0.0f, 0.0f});
    Place(wallRight.Get(), {thickness, height}, {maxX + e, 0.0f, 0.0f});
}

void WallController::Start() {
    const float w = GameData::CameraHalfWidth;
    const float h = GameData::CameraHalfHeight;
    // Written as a negated comparison so that NaN is turned away along with zero.
    if (!(w > 0.0f) || !(h > 0.0f)) return;
    Init(-w, w, -h, h);
}

}  // namespace Halvex::Plink
