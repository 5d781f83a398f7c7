#include "game/level/TutorialController.h"

namespace Halvex::Plink {

namespace {

// Its object, or one above it, goes at the end of this frame.
bool Leaving(const Engine::GameObject& object) {
    for (const Engine::Transform* t = &object.transform(); t; t = t->parent()) {
        if (t->gameObject().IsDestroyPending()) return true;
    }
    return false;
}

}  // namespace

void TutorialController::Start() {
    // A retry's level starts in the frame its predecessor is removed: the
    // leaving picture is no longer the one to show.
    if (!instance || Leaving(instance->gameObject())) instance = this;
    ShowHideTutorialLevel1(false);
}

void TutorialController::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void TutorialController::ShowHideTutorialLevel1(bool value) {
    if (GoTutorialLevel1) GoTutorialLevel1->SetActive(value);
}

}  // namespace Halvex::Plink
