/*
 * Forwards each building call from a light handle to the shared sequence core and returns the
 * handle for chaining. Every call first asks for the core, and does nothing when there is none.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/SequenceCore.h"

namespace Engine {

// Passes on a weak pointer, so this constructor gives the handle no share in owning the core.
Sequence::Sequence(const std::shared_ptr<SequenceCore>& core) : Tween(std::weak_ptr<TweenCore>(core)) {}

// The static cast checks nothing at run time and depends on the core's real type; a null pointer
// stays null.
std::shared_ptr<SequenceCore> Sequence::Editable() const {
    // A Sequence handle is only ever made around a SequenceCore.
    return std::static_pointer_cast<SequenceCore>(Live());
}

Sequence& Sequence::Append(const Tween& tween) {
    if (auto core = Editable()) core->Append(tween.core());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (auto core = Editable()) core->Join(tween.core());
    return *this;
}

Sequence& Sequence::Insert(float atTime, const Tween& tween) {
    if (auto core = Editable()) core->Insert(atTime, tween.core());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto core = Editable()) core->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (auto core = Editable()) core->PrependInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> call) {
    // The callable is moved only when a core exists.
    if (auto core = Editable()) core->AppendCallback(std::move(call));
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> call) {
    if (auto core = Editable()) core->InsertCallback(atTime, std::move(call));
    return *this;
}

}  // namespace Engine
