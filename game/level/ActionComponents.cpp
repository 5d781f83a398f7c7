/*
 * Ties the editor fields of ActionController to the keys that level templates use for them, so
 * that a loaded node has its settings before OnAction reads them; the callback list's codec is
 * included because CallBackEvent is one of these fields.
 */
#include "game/level/ActionComponents.h"

#include "engine/core/FieldCodec.h"
#include "game/level/ActionCallbackListCodec.h"
#include "game/level/ActionController.h"

namespace Halvex::Plink {

// Must run before a template that names ActionController is loaded, since the loader finds the
// component by its registered name.
void RegisterActionComponents() {
    using Engine::Field;
    using A = ActionController;
    // The keys are plain strings, separate from the member names: renaming a member leaves
    // templates readable, changing a key does not. Run-time state such as sequence, tweener and
    // hasStopped is not listed.
    Engine::RegisterComponent<A>("ActionController", {
        Field("actionType", &A::actionType),
        Field("newActionType", &A::newActionType),
        Field("timeDelay", &A::timeDelay),
        Field("timeAction", &A::timeAction),
        Field("valueFloatTo", &A::valueFloatTo),
        Field("valueBoolTo", &A::valueBoolTo),
        Field("valueIntTo", &A::valueIntTo),
        Field("valueVectorTo", &A::valueVectorTo),
        Field("valueVectorTo2", &A::valueVectorTo2),
        Field("valueVectorTo3", &A::valueVectorTo3),
        Field("animType", &A::animType),
        Field("animationGO", &A::animationGO),
        Field("nameAnim", &A::nameAnim),
        Field("HaveAnimTrack1", &A::HaveAnimTrack1),
        Field("nameAnimTrack1", &A::nameAnimTrack1),
        Field("nameSkin", &A::nameSkin),
        Field("isSetMixForAnim", &A::isSetMixForAnim),
        Field("valueAnimMix", &A::valueAnimMix),
        Field("timeScaleAnim", &A::timeScaleAnim),
        Field("jumpPower", &A::jumpPower),
        Field("numJump", &A::numJump),
        Field("goTarget", &A::goTarget),
        Field("easeType", &A::easeType),
        Field("LstSprite", &A::LstSprite),
        Field("timeDuration", &A::timeDuration),
        Field("countLoop", &A::countLoop),
        Field("loopType", &A::loopType),
        Field("vibrato", &A::vibrato),
        Field("randomness", &A::randomness),
        Field("goCamera", &A::goCamera),
        Field("CallBackEvent", &A::CallBackEvent),
        Field("targetAction", &A::targetAction),
        Field("audioClip", &A::audioClip),
    });
}

}  // namespace Halvex::Plink
