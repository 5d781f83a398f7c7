#pragma once

#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vec3.h"
#include "engine/render/LineRenderer.h"

namespace Halvex::Plink {

// A drawn line as the player sees it: a pooled object whose line renderer
// shows the finger's points. Visible exactly while its object is active;
// inactive marks it free in the pool.
class Line final : public Engine::Component {
public:
    // Editor field: the line renderer; a copy made by the pool finds its own.
    Engine::Weak<Engine::LineRenderer> lr;

    // Two points at `pos`, one colour from start to end, drawing order
    // `indexLine` (higher draws over lower); shows the line.
    void Init(Engine::Vec3 pos, Engine::Color color, int indexLine);
    // Replaces the whole polyline with a copy of `listPos`.
    void UpdatePositions(const std::vector<Engine::Vec3>& listPos);
    // The finger's next point. The first after Init takes the place of the
    // second start point, so the line then holds what UpdatePositions with
    // the same points would give; later ones are appended, never the whole
    // line copied again (a long trail adds thousands).
    void AddPosition(Engine::Vec3 pos);
    // Hides the line, which hands it back to the pool.
    void Clear();

    // The renderer on this line's own object.
    Engine::LineRenderer* Renderer();

    std::unique_ptr<Engine::Component> Clone() const override { return CloneAs<Line>(); }

private:
    // The line still shows Init's two start points, the second a stand-in.
    bool startOnly_ = false;
};

}  // namespace Halvex::Plink
