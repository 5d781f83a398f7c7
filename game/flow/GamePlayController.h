#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Halvex::Plink {

class PoolLine;

// The gameplay flow controller: it owns the line pool and the spline
// template that levels use, and hears how an attempt ends. This first
// version covers what level play calls on it; it counts the hand-overs and
// writes each to the trace as a "state" entry ({"flow": "CheckConnectionBeforeWin"}).
class GamePlayController final : public Engine::Component {
public:
    inline static Engine::Weak<GamePlayController> instance;

    Engine::Weak<PoolLine> poolLine;
    // A template object carrying a BezierSpline; each cat gets a copy.
    Engine::Weak<Engine::GameObject> splineTemplate;
    bool levelHasWon = false;  // the level being played was won before

    int winHandOvers = 0;   // CheckConnectionBeforeWin calls
    int loseHandOvers = 0;  // OnLose calls

    void Awake() override;
    void OnDestroy() override;

    // A won level hands over here, 1 s after the win.
    void CheckConnectionBeforeWin();
    // A lost level hands over here, 2 s after the contact.
    void OnLose();
};

}  // namespace Halvex::Plink
