#pragma once

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routine/RoutineHandle.h"
#include "game/ui/Popup.h"
#include "game/ui/RatingPopupLinks.h"

namespace Engine {
class Button;
}

namespace Halvex::Plink {

// "Rate us" with five stars. It is offered once ever: opening it stores
// GameData::HasRate. A tapped star fills the stars up to it; half a second
// later the fifth star asks for an in-app review, and every rating moves on
// to the thank-you page, which closes itself a second after it has faded in.
// Only the first star tap of an opening counts.
class RatingPopup final : public Popup {
public:
    static constexpr int kSortingOrder = 6;
    static constexpr int kReviewStar = 4;  // 0-based: the fifth star
    static constexpr float kThankYouDelay = 0.5f;
    static constexpr float kAutoCloseDelay = 1.0f;
    static constexpr float kPageInSeconds = 0.75f;
    static constexpr float kPageOutSeconds = 0.25f;
    static constexpr float kFadeInSeconds = 0.5f;
    static constexpr float kPageFadeDelay = 0.25f;
    static constexpr float kPageOutScale = 0.8f;
    static constexpr int kDefaultRateLevel = 6;  // remote "android_rate_lv" until remote values arrive

    Engine::Weak<Engine::GameObject> ContentGO;          // the rating page, with a canvas group
    Engine::Weak<Engine::GameObject> ContentGoThankyou;  // the thank-you page, with a canvas group
    // Star buttons from the first; each one's first child is its filled star.
    std::vector<Engine::Weak<Engine::Button>> ListButton;
    RatingPopupLinks game;

    // The results popup's rating check: opens the popup when the player has
    // not been offered it yet and the level number has reached `rateLevel`.
    // True when it opened.
    static bool ShouldOffer(int levelNumber, int rateLevel = kDefaultRateLevel);
    bool OpenIfDue(int levelNumber, int rateLevel = kDefaultRateLevel);

    void OnOpen() override;
    void OnClose() override;
    // `star`: 0-based index of the tapped star.
    void OnRating(int star);

    bool HasRated() const { return hasRated; }
    bool IsAutoClosePending() const { return autoClose.IsRunning(); }

    std::unique_ptr<Engine::Component> Clone() const override { return CloneAs<RatingPopup>(); }

private:
    void ShowThankYou();
    void AutoClose();
    void ShowFilledStars(int upTo);
    void StopAnimations();
    void SetSortingOrder();

    bool hasRated = false;  // a star was tapped in this opening
    Engine::RoutineHandle thankYou;
    Engine::RoutineHandle autoClose;
};

}  // namespace Halvex::Plink
