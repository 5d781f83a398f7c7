/*
 * Drives the line renderer behind one pooled line. `Init` starts a stroke and shows it, points
 * then arrive singly or as a whole list, and `Clear` hides the object. Without a renderer the
 * drawing steps are skipped.
 */
#include "game/level/Line.h"

#include "engine/core/GameObject.h"

namespace Halvex::Plink {

Engine::LineRenderer* Line::Renderer() {
    // A pool copy carries the template's reference; it must draw with its own renderer.
    if (!lr || &lr->gameObject() != &gameObject()) lr = gameObject().GetComponent<Engine::LineRenderer>();
    return lr.Get();
}

void Line::Init(Engine::Vec3 pos, Engine::Color color, int indexLine) {
    Engine::LineRenderer* renderer = Renderer();
    if (renderer) {
        const Engine::Vec3 both[2] = {pos, pos};
        renderer->SetPositions(both);
        startOnly_ = true;
        renderer->startColor = color;
        renderer->endColor = color;
    }
    gameObject().SetActive(true);
    if (renderer) renderer->sortingOrder = indexLine;
}

void Line::UpdatePositions(const std::vector<Engine::Vec3>& listPos) {
    if (Engine::LineRenderer* renderer = Renderer()) renderer->SetPositions(listPos);
    startOnly_ = false;
}

void Line::AddPosition(Engine::Vec3 pos) {
    Engine::LineRenderer* renderer = Renderer();
    if (!renderer) return;
    // With `Init` at A the renderer holds A, A; adding B gives A, B, and adding C gives A, B, C.
    // The flag is needed because a real two-point line has the same count.
    if (startOnly_ && renderer->positionCount() == 2) {
        renderer->SetPosition(1, pos);
    } else {
        renderer->AddPosition(pos);
    }
    startOnly_ = false;
}

void Line::Clear() { gameObject().SetActive(false); }

}  // namespace Halvex::Plink
