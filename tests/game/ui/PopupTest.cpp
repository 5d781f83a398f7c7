/*
 * Drives the menu's popups one at a time on the shipped menu screen and checks their animations,
 * timers, stored settings and trace entries. A test builds the menu, finds a popup by its object's
 * name, opens it by a method or a tap, and ticks the world to moments just before and just after a
 * change is due. Times add up over successive ticks, so a changed wait shifts every check after
 * it. The trace lists tell whether a popup opened or closed once, twice or not at all, which its
 * final state alone can't show.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Events.h"
#include "game/core/Signals.h"
#include "game/ui/BaseButton.h"
#include "game/ui/ComingSoonPopup.h"
#include "game/ui/NoAdsPopup.h"
#include "game/ui/NoConnectionPopup.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupItem.h"
#include "game/ui/RatingPopup.h"
#include "game/ui/SettingPopup.h"
#include "tests/game/ui/PopupFixture.h"

namespace PopupTest {
namespace {

using Halvex::Plink::BaseButton;
using Halvex::Plink::ComingSoonPopup;
using Halvex::Plink::GameData;
using Halvex::Plink::NoAdsPopup;
using Halvex::Plink::NoConnectionPopup;
using Halvex::Plink::Popup;
using Halvex::Plink::RatingPopup;
using Halvex::Plink::SettingPopup;

using PopupBase = MenuScreenTest;

TEST_F(PopupBase, OpensExactlyWhileActiveScalingItsContentInAndTracesEachChange) {
    BuildMenu();
    auto* popup = FindComponent<ComingSoonPopup>("comingSoonPopup");
    ASSERT_NE(popup, nullptr);
    Engine::GameObject* content = popup->contentPanel.Get();
    ASSERT_NE(content, nullptr);
    EXPECT_FALSE(popup->IsOpening());

    // The qualified name runs the base class's version, whatever ComingSoonPopup does in its own.
    popup->Popup::OnOpen();  // the animated open every popup shares
    EXPECT_TRUE(popup->IsOpening());
    // Before any tick: opening itself sets the starting scale, so the content isn't seen at full
    // size first.
    EXPECT_FLOAT_EQ(content->transform().localScale().x, 0.3f);
    world->TickSeconds(0.125);
    const float half = content->transform().localScale().x;
    EXPECT_GT(half, 0.3f);
    EXPECT_LT(half, 1.0f);
    // 0.275 s after opening the scaling is over.
    world->TickSeconds(0.15);
    EXPECT_FLOAT_EQ(content->transform().localScale().x, 1.0f);

    popup->OnCloseImmediately();
    EXPECT_FALSE(popup->IsOpening());
    popup->OnOpenImmediately();
    // Full size with no tick in between, unlike the animated opening above.
    EXPECT_FLOAT_EQ(content->transform().localScale().x, 1.0f);
    EXPECT_EQ(PopupStates("comingSoonPopup"), (std::vector<std::string>{"open", "closed", "open"}));
}

// --- Settings ------------------------------------------------------------------------------

class Settings : public MenuScreenTest {
protected:
    SettingPopup* settings() const { return FindComponent<SettingPopup>("settingPopup"); }
    // The item must exist, as the found object is dereferenced unchecked; the same holds for Off.
    float Y(const char* item) const { return Engine::RectTransform::Of(*Find(item)).anchoredPosition().y; }
    // Each toggle has a second object named after it, such as "musicItemOff", which is active
    // while the setting is off.
    bool Off(const char* item) const { return Find(std::string(item) + "Off")->activeSelf(); }
};

TEST_F(Settings, TogglesSlideOutOfTheButtonAndBackAndTheButtonToggles) {
    BuildMenu();
    SettingPopup* popup = settings();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->panel->activeSelf());
    EXPECT_FLOAT_EQ(Y("musicItem"), 0.0f);

    popup->OnOpen();
    EXPECT_TRUE(popup->isShow);
    EXPECT_TRUE(popup->panel->activeSelf());
    world->TickSeconds(0.52);
    // The three toggles come to rest 130 apart, at -140, -270 and -400.
    EXPECT_FLOAT_EQ(Y("musicItem"), -140.0f);
    EXPECT_FLOAT_EQ(Y("soundItem"), -270.0f);
    EXPECT_FLOAT_EQ(Y("vibrateItem"), -400.0f);

    popup->OnOpen();  // the same button closes it
    // The flag flips at once while the panel stays until the slide ends, so the two disagree for
    // about 0.3 s.
    EXPECT_FALSE(popup->isShow);
    EXPECT_TRUE(popup->panel->activeSelf());  // until the toggles are back in
    world->TickSeconds(0.32);
    EXPECT_FLOAT_EQ(Y("vibrateItem"), -50.0f);
    EXPECT_FALSE(popup->panel->activeSelf());
    // Traced under the panel's name, not under "settingPopup", by which the component is found.
    EXPECT_EQ(PopupStates("SettingPanel"), (std::vector<std::string>{"open", "closed"}));
}

TEST_F(Settings, ReopeningWhileClosingKeepsThePanelShown) {
    BuildMenu();
    SettingPopup* popup = settings();
    popup->OnOpen();
    world->TickSeconds(0.6);
    popup->OnClose();
    // Only 0.1 s into the closing slide, so its end, which hides the panel, is still to come when
    // the popup reopens.
    world->TickSeconds(0.1);
    popup->OnOpen();
    // Longer than a whole closing slide: a hide left over from the close would have struck by now.
    world->TickSeconds(0.6);
    EXPECT_TRUE(popup->isShow);
    EXPECT_TRUE(popup->panel->activeSelf());
    EXPECT_FLOAT_EQ(Y("vibrateItem"), -400.0f);
}

TEST_F(Settings, TogglesAreStoredAndReadBackAfterTheStoreIsReopened) {
    std::string pattern = (std::filesystem::temp_directory_path() / "whiskerby-settings-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path file = std::filesystem::path(pattern) / "save.db";
    // Opened before the menu is built, so the popup works on the file from the start.
    GameData::OpenStore(file);
    BuildMenu();
    menu->UIMenu->SetActive(true);  // the settings live in the lobby
    settings()->OnOpen();
    world->TickSeconds(0.6);
    EXPECT_FALSE(Off("musicItem"));
    ASSERT_TRUE(TapAndWait("musicItem"));
    ASSERT_TRUE(TapAndWait("vibrateItem"));
    EXPECT_TRUE(Off("musicItem"));
    EXPECT_TRUE(Off("vibrateItem"));
    // The sound toggle isn't tapped; it shows that each button changes its own setting only.
    EXPECT_FALSE(Off("soundItem"));

    GameData::OpenStore(file);  // the old store closes (commits) first
    EXPECT_FALSE(GameData::MusicEnable());
    EXPECT_TRUE(GameData::SoundEnable());
    EXPECT_FALSE(GameData::VibrateEnable());
    // Reads the settings again, so the icons below reflect what came back from the file.
    settings()->Init();
    EXPECT_TRUE(Off("musicItem"));
    EXPECT_FALSE(Off("soundItem"));
    EXPECT_TRUE(Off("vibrateItem"));

    GameData::Reset();
    std::filesystem::remove_all(pattern);
}

TEST_F(Settings, TurningVibrationOnVibratesOnceAndTurningItOffDoesNot) {
    BuildMenu();
    // Called directly, without a tap, so a vibration can only come from the toggle itself.
    // Settings start switched on after the reset in SetUp.
    settings()->OnVibrateButtonClick();  // on → off
    EXPECT_TRUE(Engine::Vibrator::Requests().empty());
    settings()->OnVibrateButtonClick();  // off → on
    // An ASSERT, since the next line reads the first request.
    ASSERT_EQ(Engine::Vibrator::Requests().size(), 1u);
    EXPECT_EQ(Engine::Vibrator::Requests()[0].pattern, (std::vector<int64_t>{90}));
}

// --- No connection ------------------------------------------------------------------------------

class Counter {
public:
    void Count() { ++count; }
    int count = 0;
};

TEST_F(MenuScreenTest, NoConnectionWaitsForTheNetworkAndResumesTheWinOnce) {
    BuildMenu();
    auto* popup = FindComponent<NoConnectionPopup>("noConnectionPopup");
    ASSERT_NE(popup, nullptr);
    Counter resumed;
    auto& event = Halvex::Plink::Signals::Get<Halvex::Plink::ContinuePlayingWhenHasConnectionEvent>();
    // The listener is a local object while the signal is reached through a static call, so it has
    // to be removed before the test returns. Only EXPECTs stand in between, so a failed check
    // can't skip the removal.
    event.AddListener(&resumed, &Counter::Count);

    Engine::Reachability::Force(false);
    menu->OpenNoConnectionPopup();
    // Three of the one-second checks have passed without a network, and the counter has followed
    // them.
    world->TickSeconds(3.5);
    EXPECT_TRUE(popup->IsOpening());
    EXPECT_EQ(popup->timeCounterInt, 3);
    EXPECT_EQ(resumed.count, 0);

    Engine::Reachability::Force(true);
    // 3.95 s after opening, just short of the fourth check; the 0.1 s that follows carries the
    // time past it.
    world->TickSeconds(0.45);
    EXPECT_TRUE(popup->IsOpening());  // checked once a second, not every step
    world->TickSeconds(0.1);
    EXPECT_FALSE(popup->IsOpening());
    // Two more seconds, in which a check still running would resume the game a second time.
    world->TickSeconds(2.0);
    EXPECT_EQ(resumed.count, 1);
    event.RemoveListener(&resumed, &Counter::Count);
}

// --- No ads -----------------------------------------------------------------------------------------

TEST_F(MenuScreenTest, TheNoAdsNoticeFadesInStaysAndHidesAfterThreeSeconds) {
    BuildMenu();
    auto* notice = FindComponent<NoAdsPopup>("noAdsPopup");
    ASSERT_NE(notice, nullptr);
    int done = 0;
    notice->Show([&done] { ++done; });
    EXPECT_TRUE(notice->gameObject().activeSelf());
    // The fade-in is over and the background rests at its full alpha of 0.9.
    world->TickSeconds(0.32);
    EXPECT_NEAR(notice->imageBg->color().a, 0.9f, 1e-4f);
    world->TickSeconds(2.45);  // 2.77 s: still shown
    EXPECT_TRUE(notice->gameObject().activeSelf());
    EXPECT_NEAR(notice->imageBg->color().a, 0.9f, 1e-4f);
    world->TickSeconds(0.18);  // 2.95 s: fading
    EXPECT_TRUE(notice->gameObject().activeSelf());
    EXPECT_LT(notice->imageBg->color().a, 0.9f);
    world->TickSeconds(0.1);  // 3.05 s
    EXPECT_FALSE(notice->gameObject().activeSelf());
    // The callback has run exactly once, at the end of the showing.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(PopupStates("noAdsPopup"), (std::vector<std::string>{"open", "closed"}));
}

TEST_F(MenuScreenTest, ANoAdsNoticeShownAgainStartsOverAndHidesOnce) {
    BuildMenu();
    auto* notice = FindComponent<NoAdsPopup>("noAdsPopup");
    int done = 0;
    notice->Show([&done] { ++done; });
    world->TickSeconds(2.9);  // in the first fade-out
    // Opens the same notice through the menu, this time without the test's callback.
    menu->OnShowPopupNoAds();
    world->TickSeconds(2.9);
    // 5.8 s after the first showing but 2.9 s after the second: the first timer would have hidden
    // the notice long ago.
    EXPECT_TRUE(notice->gameObject().activeSelf());
    world->TickSeconds(0.2);
    EXPECT_FALSE(notice->gameObject().activeSelf());
    EXPECT_EQ(done, 0);  // the first showing was replaced before its end
}

// --- Rating -------------------------------------------------------------------------------------------

class Rating : public MenuScreenTest {
protected:
    RatingPopup* Open() {
        BuildMenu();
        RatingPopup* popup = FindComponent<RatingPopup>("ratingPopup");
        // An ASSERT can't be used here, as it returns without a value and this method returns the
        // popup.
        EXPECT_NE(popup, nullptr);
        popup->OnOpen();
        // Lets the opening animation finish, so the tests start from a popup at rest.
        world->TickSeconds(0.8);
        return popup;
    }
    int FilledStars(const RatingPopup& popup) const {
        int filled = 0;
        // The first child of each star button is its filled picture; its active flag adds 1 or 0
        // to the count.
        for (const auto& button : popup.ListButton) filled += button->transform().GetChild(0).gameObject().activeSelf();
        return filled;
    }
};

TEST_F(Rating, OpeningStoresThatTheRatingWasOfferedAndShowsEmptyStars) {
    // For a player who hasn't been asked, 6 brings the offer and 5 doesn't.
    EXPECT_TRUE(RatingPopup::ShouldOffer(6));
    EXPECT_FALSE(RatingPopup::ShouldOffer(5));
    RatingPopup* popup = Open();
    EXPECT_TRUE(GameData::HasRate());
    // The same 6 no longer brings it: opening alone uses up the offer, even if no star is tapped.
    EXPECT_FALSE(RatingPopup::ShouldOffer(6));
    EXPECT_EQ(popup->ListButton.size(), 5u);
    EXPECT_EQ(FilledStars(*popup), 0);
    EXPECT_TRUE(popup->ContentGO->activeSelf());
    EXPECT_FLOAT_EQ(popup->ContentGO->GetComponent<Engine::CanvasGroup>()->alpha, 1.0f);
    EXPECT_FALSE(popup->ContentGoThankyou->activeSelf());
}

struct StarCase {
    // Counts from zero, so `filled` is one more than this.
    int star;
    int filled;
    int reviews;
};

class RatingStars : public Rating, public ::testing::WithParamInterface<StarCase> {};

TEST_P(RatingStars, FillUpToTheTappedStarAndOnlyTheFifthAsksForAReview) {
    const StarCase c = GetParam();
    RatingPopup* popup = Open();
    // Button names count from one: star 3 taps "ButtonStar4" and fills four stars.
    ASSERT_TRUE(TapAndWait("ButtonStar" + std::to_string(c.star + 1)));
    EXPECT_EQ(FilledStars(*popup), c.filled);
    // Half a second after the tap the rating page fades out (0.25 s) and the thank-you page comes.
    world->TickSeconds(0.55);
    // About 0.67 s after the tap, the 0.12 s of TapAndWait included: the wait is over and the
    // review has been asked for, but the rating page is still fading.
    EXPECT_EQ(Engine::ReviewService::requestCount(), c.reviews);
    EXPECT_TRUE(popup->ContentGO->activeSelf());
    world->TickSeconds(0.25);
    EXPECT_TRUE(popup->ContentGoThankyou->activeSelf());
    EXPECT_FALSE(popup->ContentGO->activeSelf());
    // The review is launched by the time the thank-you page is up, and for the first four stars
    // neither count moves.
    EXPECT_EQ(Engine::ReviewService::launchCount(), c.reviews);
    world->TickSeconds(1.0);  // faded in: 1 s later it closes itself
    EXPECT_TRUE(popup->IsOpening());
    // Together about 3 s after the tap, past the fade-in and the one-second wait.
    world->TickSeconds(1.1);
    EXPECT_FALSE(popup->IsOpening());
}

// The lowest star, the highest one that asks for no review, and the fifth, which does.
INSTANTIATE_TEST_SUITE_P(Stars, RatingStars,
                         ::testing::Values(StarCase{0, 1, 0}, StarCase{3, 4, 0}, StarCase{4, 5, 1}));

TEST_F(Rating, ASecondStarTapIsIgnoredOneReviewOneClose) {
    RatingPopup* popup = Open();
    ASSERT_TRUE(TapAndWait("ButtonStar5"));
    // The button still takes this tap, so it is the popup that must ignore it: five stars stay
    // filled instead of two.
    ASSERT_TRUE(TapAndWait("ButtonStar2"));
    EXPECT_EQ(FilledStars(*popup), 5);
    // Index 4 is the fifth star again, this time past the button; it must not ask for a second
    // review either.
    popup->OnRating(4);
    world->TickSeconds(3.0);
    EXPECT_EQ(Engine::ReviewService::requestCount(), 1);
    EXPECT_FALSE(popup->IsOpening());
    EXPECT_EQ(PopupStates("ratingPopup"), (std::vector<std::string>{"open", "closed"}));
}

TEST_F(Rating, ClosingDuringTheThankYouWaitCancelsTheAutoClose) {
    RatingPopup* popup = Open();
    // Index 2 is the third star. The direct call skips the press animation, so the waits start at
    // once.
    popup->OnRating(2);
    world->TickSeconds(1.6);  // the thank-you page has faded in
    ASSERT_TRUE(popup->IsAutoClosePending());
    popup->OnClose();
    EXPECT_FALSE(popup->IsAutoClosePending());
    popup->OnOpen();  // a later opening is not closed by the old timer
    // Longer than the cancelled wait had left, so a timer that survived the close would shut the
    // popup here.
    world->TickSeconds(3.0);
    EXPECT_TRUE(popup->IsOpening());
    // Reopening also brings back the rating page in place of the thank-you page.
    EXPECT_TRUE(popup->ContentGO->activeSelf());
}

// --- Buttons ------------------------------------------------------------------------------------------

TEST_F(MenuScreenTest, ADoubleTapOnAButtonActsOnceAfterItsPressAnimation) {
    BuildMenu();
    auto* popup = FindComponent<ComingSoonPopup>("comingSoonPopup");
    popup->OnOpenNotice();
    world->TickFrames(1);
    Engine::GameObject* button = Find("ButtonCloseComingSoon");
    // Read before the first tap, as the press animation changes the scale.
    const Engine::Vec3 rest = button->transform().localScale();
    ASSERT_TRUE(Tap("ButtonCloseComingSoon"));
    // Also true: the button takes the second tap but must not queue a second action.
    ASSERT_TRUE(Tap("ButtonCloseComingSoon"));  // 1 frame later: the press still runs
    EXPECT_TRUE(button->GetComponent<BaseButton>()->isAnimRun);
    world->TickSeconds(0.02);  // about 0.05 s after the first tap: at the top of the press
    // The peak is 1.1 times the resting scale; the tolerance is there because a frame seldom falls
    // exactly on it.
    EXPECT_NEAR(button->transform().localScale().x, rest.x * 1.1f, 0.02f);
    EXPECT_TRUE(popup->IsOpening());  // the action waits for the animation
    // Now about 0.11 s after the first tap, just past the 0.1 s animation.
    world->TickSeconds(0.06);
    EXPECT_FALSE(popup->IsOpening());
    EXPECT_FLOAT_EQ(button->transform().localScale().x, rest.x);
    EXPECT_FLOAT_EQ(button->transform().localScale().z, 1.0f);
    // One "closed" entry shows that the second tap did nothing.
    EXPECT_EQ(PopupStates("comingSoonPopup"), (std::vector<std::string>{"open", "closed"}));
}

}  // namespace
}  // namespace PopupTest
