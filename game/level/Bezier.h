#pragma once

#include "engine/core/Vec3.h"

namespace Halvex::Plink {

// Curve formulas of quadratic and cubic Bézier segments. Points are 3D; the
// points and first derivatives clamp t to [0, 1], except the quadratic
// derivative, which takes t as it comes.
class Bezier final {
public:
    Bezier() = delete;

    static Engine::Vec3 GetPoint(Engine::Vec3 p0, Engine::Vec3 p1, Engine::Vec3 p2, float t);
    static Engine::Vec3 GetFirstDerivative(Engine::Vec3 p0, Engine::Vec3 p1, Engine::Vec3 p2, float t);
    static Engine::Vec3 GetPoint(Engine::Vec3 p0, Engine::Vec3 p1, Engine::Vec3 p2, Engine::Vec3 p3, float t);
    static Engine::Vec3 GetFirstDerivative(Engine::Vec3 p0, Engine::Vec3 p1, Engine::Vec3 p2, Engine::Vec3 p3,
                                           float t);
};

}  // namespace Halvex::Plink
