/*
 * Turns a level record into one of four visuals and forwards taps to the owning popup.
 * UpdateDisplay stores a copy of the record and RefreshDisplay redraws from that copy, so later
 * catalogue changes appear only after another update. The pulse tween runs only while the
 * in-progress state is shown. Copied cells carry paths with which they find their own child
 * objects before touching them.
 */
#include "game/ui/UILevelItem.h"

#include "engine/tween/Tw.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextFormat.h"
#include "engine/ui/UiPaths.h"
#include "game/ui/UILevelsPopup.h"

namespace Halvex::Plink {

// The order of the tests matters because the flags can overlap: a level both passed and unlocked
// is Done, and one in progress is InProgress whatever its other flags say.
UILevelItem::State UILevelItem::StateOf(const Level& level) {
    if (level.inProgress) return State::InProgress;
    if (level.passed) return State::Done;
    if (level.unlocked) return State::Skipped;
    return State::Locked;
}

UILevelItem::State UILevelItem::DisplayState() const { return StateOf(levelData); }

void UILevelItem::UpdateDisplay(const Level& data) {
    Engine::Vec3 position = transform().localPosition();
    // Flattens the cell onto its parent's plane while keeping x and y.
    position.z = 0.0f;
    transform().SetLocalPosition(position);
    levelData = data;
    RefreshDisplay();
}

void UILevelItem::RefreshDisplay() {
    // Must come before any reference is used, or a copy could switch the original's objects
    // instead of its own.
    BindCopiedReferences();
    const State state = DisplayState();
    ShowOnly(state);
    if (textLevelNum) {
        textLevelNum->gameObject().SetActive(state != State::Locked);
        // Ids count from 0 and the shown number from 1, so id 0 is displayed as level 1.
        textLevelNum->SetText(Engine::FormatD2(levelData.id + 1));
    }
    if (state == State::InProgress) {
        StartPulse();
    } else {
        StopPulse();
    }
}

void UILevelItem::OnLevelSelected() {
    // Tests the unlocked flag itself, not the displayed state.
    if (!levelData.unlocked) return;
    if (popup) popup->OnSelectLevelInLevelPopup(levelData.id);
}

void UILevelItem::ShowOnly(State state) {
    if (lockedComponent) lockedComponent->SetActive(state == State::Locked);
    if (inProgressComponent) inProgressComponent->SetActive(state == State::InProgress);
    if (doneComponent) doneComponent->SetActive(state == State::Done);
    if (skipComponent) skipComponent->SetActive(state == State::Skipped);
}

void UILevelItem::StartPulse() {
    // Refreshing a cell that already pulses leaves the tween alone, so the pulse does not jump
    // back to its start.
    if (pulse.IsActive() || !inProgressComponent) return;
    Engine::Transform& target = inProgressComponent->transform();
    // The yoyo swings between the scale at its start and kPulseScale, so starting from one gives 1
    // to 1.15 and back.
    target.SetLocalScale(Engine::Vec3::One());
    pulse = Engine::Tw::Scale(target, kPulseScale, kPulseSeconds)
                .SetLoops(-1, Engine::LoopType::Yoyo)
                .SetEase(Engine::Ease::Linear);
}

void UILevelItem::StopPulse() {
    if (!pulse.IsActive()) return;
    pulse.Kill();
    // Killing the tween leaves the scale wherever it was, for example 1.08, so it is put back to
    // one.
    if (inProgressComponent) inProgressComponent->transform().SetLocalScale(Engine::Vec3::One());
}

// A copy is displayed as soon as it is made, often under a closed popup
// where it has not woken yet: its references are found again on first use.
void UILevelItem::BindCopiedReferences() {
    Engine::UiPaths::Rebind(lockedComponent, lockedPath_, transform());
    Engine::UiPaths::Rebind(inProgressComponent, inProgressPath_, transform());
    Engine::UiPaths::Rebind(doneComponent, donePath_, transform());
    Engine::UiPaths::Rebind(skipComponent, skipPath_, transform());
    Engine::UiPaths::Rebind(textLevelNum, textPath_, transform());
}

void UILevelItem::Awake() {
    BindCopiedReferences();
    if (auto* button = gameObject().GetComponent<Engine::Button>()) {
        button->onClick.AddListener(this, [this] { OnLevelSelected(); });
    }
}

void UILevelItem::OnDestroy() { StopPulse(); }

std::unique_ptr<Engine::Component> UILevelItem::Clone() const {
    auto copy = std::make_unique<UILevelItem>(*this);
    // The member-wise copy shares the original's tween handle. Kept, it would make the copy's
    // StartPulse return early and its StopPulse end the original's pulse.
    copy->pulse = {};
    // The copied weak references still point below the original, so each is stored as a path
    // relative to this cell, which the copy resolves against its own transform.
    copy->lockedPath_ = Engine::UiPaths::PathOf(transform(), lockedComponent);
    copy->inProgressPath_ = Engine::UiPaths::PathOf(transform(), inProgressComponent);
    copy->donePath_ = Engine::UiPaths::PathOf(transform(), doneComponent);
    copy->skipPath_ = Engine::UiPaths::PathOf(transform(), skipComponent);
    copy->textPath_ = Engine::UiPaths::PathOf(transform(), textLevelNum);
    return copy;
}

}  // namespace Halvex::Plink
