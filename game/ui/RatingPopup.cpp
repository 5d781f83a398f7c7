/*
 * Offers the rating once, takes one answer and closes itself after a thank-you. OpenIfDue decides
 * and opens; OnRating fills the stars and schedules ShowThankYou, which swaps the pages and
 * schedules AutoClose, which fades out and calls OnClose. The steps are chained through tween
 * callbacks and the routines thankYou and autoClose, so OnOpen and OnClose both begin with
 * StopAnimations to cut a chain that is still running.
 */
#include "game/ui/RatingPopup.h"

#include "engine/tween/Tw.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTween.h"
#include "game/core/TaskUtil.h"
#include "game/data/GameData.h"

namespace Halvex::Plink {

namespace {

Engine::CanvasGroup* GroupOf(const Engine::Weak<Engine::GameObject>& object) {
    return object ? object->GetComponent<Engine::CanvasGroup>() : nullptr;
}

// Shows `page` from nothing: scale 0 and transparent, then growing in and
// fading in after a short delay.
void PageIn(Engine::GameObject& page, Engine::CanvasGroup* group, float scaleSeconds, float fadeSeconds,
            float fadeDelay, Engine::Tween* fade) {
    page.SetActive(true);
    page.transform().SetLocalScale({0.0f, 0.0f, 1.0f});
    Engine::Tw::Scale(page.transform(), 1.0f, scaleSeconds).SetEase(Engine::Ease::OutExpo);
    // Without a group the page only scales, and the caller's fade handle stays untouched;
    // ShowThankYou checks for that.
    if (!group) return;
    group->alpha = 0.0f;
    Engine::Tween made = Engine::Tw::Fade(*group, 1.0f, fadeSeconds).SetDelay(fadeDelay);
    if (fade) *fade = made;
}

}  // namespace

// The bound is inclusive: with rateLevel 5, level 4 is too early and level 5 is due. A level
// passed without an offer does not lose it, since later levels qualify too.
bool RatingPopup::ShouldOffer(int levelNumber, int rateLevel) { return !GameData::HasRate() && levelNumber >= rateLevel; }

bool RatingPopup::OpenIfDue(int levelNumber, int rateLevel) {
    if (!ShouldOffer(levelNumber, rateLevel)) return false;
    OnOpen();
    return true;
}

void RatingPopup::OnOpen() {
    StopAnimations();
    hasRated = false;
    Popup::OnOpen();
    GameData::SetHasRate(true);  // offered once, whatever the player does now
    // No index is <= -1, so this empties the stars left from the last opening.
    ShowFilledStars(-1);
    if (ContentGoThankyou) ContentGoThankyou->SetActive(false);
    // The group fades the whole popup, pages included. AutoClose leaves it at 0, so without this
    // fade a reopened popup would stay invisible.
    if (Engine::CanvasGroup* own = gameObject().GetComponent<Engine::CanvasGroup>()) {
        own->alpha = 0.0f;
        Engine::Tw::Fade(*own, 1.0f, kFadeInSeconds);
    }
    if (ContentGO) PageIn(*ContentGO, GroupOf(ContentGO), kPageInSeconds, kFadeInSeconds, kPageFadeDelay, nullptr);
    SetSortingOrder();
}

void RatingPopup::OnClose() {
    StopAnimations();
    Popup::OnClose();
}

void RatingPopup::OnRating(int star) {
    if (hasRated || !IsOpening()) return;  // one rating per opening: one review request, one close
    hasRated = true;
    // star is an index into ListButton: 2 fills buttons 0, 1 and 2.
    ShowFilledStars(star);
    thankYou = TaskUtil::Schedule(
        this,
        [this, star] {
            // Lower ratings skip the review request and keep the open count, but still get the
            // thank-you page.
            if (star >= kReviewStar) {
                game.RequestInAppReview();
                GameData::ResetAppOpenCount();
            }
            ShowThankYou();
        },
        kThankYouDelay);
}

void RatingPopup::ShowThankYou() {
    Engine::CanvasGroup* own = gameObject().GetComponent<Engine::CanvasGroup>();
    // Swaps the pages while the popup is faded out, then brings it back. It looks the group up
    // again because it may run after a tween rather than at once.
    auto showPage = [this] {
        if (ContentGO) ContentGO->SetActive(false);
        if (Engine::CanvasGroup* group = gameObject().GetComponent<Engine::CanvasGroup>()) {
            Engine::Tw::Fade(*group, 1.0f, kFadeInSeconds);
        }
        SetSortingOrder();
        Engine::GameObject* page = ContentGoThankyou.Get();
        // With no thank-you page there is nothing to wait for, so the close is scheduled directly.
        if (!page) {
            autoClose = TaskUtil::Schedule(this, [this] { AutoClose(); }, kAutoCloseDelay);
            return;
        }
        Engine::Tween fade;
        PageIn(*page, GroupOf(ContentGoThankyou), kPageInSeconds, kFadeInSeconds, kPageFadeDelay, &fade);
        auto scheduleClose = [this] { autoClose = TaskUtil::Schedule(this, [this] { AutoClose(); }, kAutoCloseDelay); };
        // The close delay counts from the end of the page's fade, so the page is fully visible for
        // that time. A page without a group made no fade, and its delay starts now.
        if (fade.IsActive()) {
            fade.OnComplete(scheduleClose);
        } else {
            scheduleClose();
        }
    };
    if (ContentGO) {
        Engine::Tw::Scale(ContentGO->transform(), kPageOutScale, kPageOutSeconds).SetEase(Engine::Ease::OutExpo);
    }
    // Without a group no fade-out would ever complete to call showPage, so the swap happens
    // immediately.
    if (!own) {
        showPage();
        return;
    }
    Engine::Tw::Fade(*own, 0.0f, kPageOutSeconds).OnComplete(showPage);
}

void RatingPopup::AutoClose() {
    if (ContentGoThankyou) {
        Engine::Tw::Scale(ContentGoThankyou->transform(), kPageOutScale, kPageOutSeconds)
            .SetEase(Engine::Ease::OutExpo);
    }
    Engine::CanvasGroup* own = gameObject().GetComponent<Engine::CanvasGroup>();
    // The same rule as for the page swap: no group means no fade to wait for, so the popup closes
    // at once.
    if (!own) {
        OnClose();
        return;
    }
    Engine::Tw::Fade(*own, 0.0f, kPageOutSeconds).OnComplete([this] { OnClose(); });
}

void RatingPopup::ShowFilledStars(int upTo) {
    for (size_t i = 0; i < ListButton.size(); ++i) {
        Engine::Button* button = ListButton[i].Get();
        // The filled star is the button's first child; a button without children has nothing to
        // switch.
        if (!button || button->transform().childCount() == 0) continue;
        button->transform().GetChild(0).gameObject().SetActive(static_cast<int>(i) <= upTo);
    }
}

void RatingPopup::StopAnimations() {
    // Tweens outlive a closed popup; their callbacks would reopen pages or
    // schedule a close of the next opening.
    StopRoutine(thankYou);
    // Stopped as well as thankYou, since either routine may be pending when the popup closes or
    // reopens.
    StopRoutine(autoClose);
    if (auto* own = gameObject().GetComponent<Engine::CanvasGroup>()) Engine::Tw::KillTweensOf(own);
    for (const Engine::Weak<Engine::GameObject>* page : {&ContentGO, &ContentGoThankyou}) {
        if (!*page) continue;
        // The page's scale and its group's fade have different targets, so each needs its own
        // kill.
        Engine::Tw::KillTweensOf(page->Get());
        if (Engine::CanvasGroup* group = GroupOf(*page)) Engine::Tw::KillTweensOf(group);
    }
}

void RatingPopup::SetSortingOrder() {
    if (auto* canvas = gameObject().GetComponent<Engine::Canvas>()) canvas->sortingOrder = kSortingOrder;
}

}  // namespace Halvex::Plink
