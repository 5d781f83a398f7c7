/*
 * Builds a transform's local-to-world map recursively; the parent's map is multiplied on the left,
 * so it applies after the local one.
 */
#include "engine/render/Affine2.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Engine {

Affine2 Affine2::FromTransform(const Transform& t) {
    Vec3 p = t.localPosition();
    Vec3 s = t.localScale();
    Affine2 local = Translation({p.x, p.y}) * Rotation(t.localEulerAngles().z) * Scale({s.x, s.y});
    return t.parent() ? FromTransform(*t.parent()) * local : local;
}

}  // namespace Engine
