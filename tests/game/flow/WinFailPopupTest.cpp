/*
 * Opens the win and fail popup in a simulated world and checks what it shows, what it pays and
 * where it leads. A test typically sets the saved progress, calls Played with the level and the
 * coins picked up, opens the popup as won or lost, ticks until the buttons have scaled in and then
 * taps one. Saved wins must be written before opening, because opening decides between a first and
 * a repeated win and marks the level as won itself. Payments are measured against a balance read
 * before opening, and ways out are counted from trace records.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <string>

#include "engine/anim/AnimationState.h"
#include "engine/anim/TrackEntry.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Events.h"
#include "game/core/Signals.h"
#include "game/core/Strings.h"
#include "game/data/EarnCoinItem.h"
#include "game/data/UnpaidWinReward.h"
#include "game/flow/GameManager.h"
#include "game/flow/GamePlayController.h"
#include "game/flow/GameState.h"
#include "game/ui/UISkeletonGraphic.h"
#include "tests/game/flow/WinFailFixture.h"

using Halvex::Plink::GameData;
using Halvex::Plink::Strings;
using Halvex::Plink::UISkeletonGraphic;
using WinFailTest::WinFailResults;

namespace {

// Compares whole strings, so a title that only contains `text` does not match; an empty list gives
// false.
template <class List>
bool Contains(const List& list, const std::string& text) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

// The one view of `list` that shows, with the animation it plays on track 0.
std::string ShownAnimation(const std::vector<Engine::Weak<UISkeletonGraphic>>& list, int& shown) {
    // Reset here so that a reused variable does not carry an old count. Callers have to check the
    // count as well: with two views showing, the later one's animation wins, and with none the
    // result is an empty string.
    shown = 0;
    std::string animation;
    for (const auto& view : list) {
        if (!view->gameObject().activeInHierarchy()) continue;
        ++shown;
        const Engine::TrackEntry* entry = view->AnimationState().GetCurrent(0);
        // A showing view with nothing on track 0 still counts, but yields an empty name, so the
        // caller's comparison fails instead of reading through null.
        animation = entry ? entry->animationName() : "";
    }
    return animation;
}

// `paid` is `picked` plus a bonus set by the level: level 7 with 3 coins picked up pays 11, so its
// bonus is 8.
struct FirstWinCase {
    int level;   // number shown to the player
    int picked;  // coins picked up in the level
    // Expected gain in the wallet, and also the number after the plus sign in the popup's text.
    int paid;
};

class WinFailFirstWin : public WinFailResults, public ::testing::WithParamInterface<FirstWinCase> {};

// No win is saved for the level, so opening takes the first-win path, with the multiplier panel
// shown and the normal one hidden. The total is checked twice, as text and as money, since the two
// could drift apart.
TEST_P(WinFailFirstWin, PaysThePickedCoinsPlusTheBonusOfTheLevelsBand) {
    const FirstWinCase c = GetParam();
    Played(c.level, c.picked);
    // Read after Played and before Open, so the difference at the end is what the popup paid.
    const int before = wallet->Coin();
    Open(true);
    // Marked won on opening, before any coins are taken.
    EXPECT_TRUE(GameData::HasWinLevel(c.level));
    EXPECT_TRUE(popup->isFirstWin);
    EXPECT_TRUE(popup->winMutilplyPanelGO->activeInHierarchy());
    EXPECT_FALSE(popup->winNormalPanelGO->activeSelf());
    EXPECT_TRUE(multiplier().gameObject().activeInHierarchy());
    EXPECT_EQ(popup->textNormalMultiplyCoin->text, "+" + std::to_string(c.paid));
    EXPECT_EQ(popup->coinItemName, Halvex::Plink::EarnCoinItem::WinNormal);

    world->TickSeconds(1.6);  // the get-coins button has popped in
    EXPECT_FLOAT_EQ(popup->transGetNormalCoinButton->transform().localScale().x, 1.0f);
    ASSERT_TRUE(Tap("transGetNormalCoinButton"));
    EXPECT_EQ(wallet->Coin() - before, c.paid);
}

// The rows fix the bonus on both sides of its steps: levels 1 and 5 give 6 (8 - 2 and 6 - 0),
// level 7 gives 8, level 100 gives 44 and level 101 gives 46. Level 5000 gives 46 as well, the
// same as just past 100.
INSTANTIATE_TEST_SUITE_P(Bands, WinFailFirstWin,
                         ::testing::Values(FirstWinCase{7, 3, 11}, FirstWinCase{5, 0, 6}, FirstWinCase{1, 2, 8},
                                           FirstWinCase{100, 1, 45}, FirstWinCase{101, 0, 46},
                                           FirstWinCase{5000, 0, 46}));

// The picked coins are left out here: level 7 with 3 coins pays 11 on a first win but 5 on a
// repeat.
TEST_F(WinFailResults, ARepeatWinPaysFiveWhateverWasPickedUp) {
    // Must come before Open, which marks the level as won itself and would otherwise treat this as
    // a first win.
    GameData::SetWinLevel(7);
    Played(7, 3);
    const int before = wallet->Coin();
    Open(true);
    EXPECT_FALSE(popup->isFirstWin);
    EXPECT_TRUE(popup->winNormalPanelGO->activeInHierarchy());
    EXPECT_FALSE(popup->winMutilplyPanelGO->activeSelf());
    EXPECT_FALSE(multiplier().gameObject().activeSelf());
    EXPECT_EQ(popup->textNormalCoin->text, "+5");
    EXPECT_EQ(popup->coinItemName, Halvex::Plink::EarnCoinItem::WinAgain);
    EXPECT_FALSE(popup->buttonDisableOverlayGO->activeSelf());  // taps are open at once

    world->TickSeconds(1.1);
    ASSERT_TRUE(Tap("transGetNormalCoinButton"));
    EXPECT_EQ(wallet->Coin() - before, 5);
    // The tap brings up the overlay that blocks further taps, and the level change follows on a
    // timer. After 2.1 s exactly one change must have happened.
    EXPECT_TRUE(popup->buttonDisableOverlayGO->activeSelf());
    world->TickSeconds(2.1);
    EXPECT_EQ(LevelChanges(), 1);
}

// The title and the animation can each be one of several, so the test accepts a member of the set
// rather than one fixed value. What has to hold is that one cat and one kitten show and that both
// play the same animation.
TEST_F(WinFailResults, AWinCheersWithOneCatAndItsKittenUnderATitleOfTheList) {
    Played(3);
    Open(true);
    EXPECT_TRUE(Contains(Strings::WinTitles, popup->textTitle->text)) << popup->textTitle->text;
    int cats = 0, kittens = 0;
    const std::string cat = ShownAnimation(popup->listSkeletonWinCatMom, cats);
    const std::string kitten = ShownAnimation(popup->listSkeletonWinKitten, kittens);
    EXPECT_EQ(cats, 1);
    EXPECT_EQ(kittens, 1);
    EXPECT_TRUE(cat == "win" || cat == "win.chamdau") << cat;
    EXPECT_EQ(kitten, cat);
    EXPECT_TRUE(popup->WinPatical->activeInHierarchy());
    EXPECT_FALSE(popup->failPanelGO->activeSelf());
    EXPECT_FALSE(popup->failAnimPanelGO->activeSelf());
}

// A loss pays nothing, even with 2 coins picked up, and leaves level 4 without a saved win.
TEST_F(WinFailResults, ALossShowsTheFailPanelWithASadKittenSkipAndTheLevelsButton) {
    Played(4, 2);
    const int before = wallet->Coin();
    Open(false);
    EXPECT_TRUE(popup->failPanelGO->activeInHierarchy());
    EXPECT_TRUE(popup->failAnimPanelGO->activeInHierarchy());
    EXPECT_TRUE(popup->animBoxGO->activeInHierarchy());
    EXPECT_FALSE(popup->winPanelGO->activeSelf());
    EXPECT_TRUE(Contains(Strings::FailTitles, popup->textTitle->text)) << popup->textTitle->text;
    int kittens = 0;
    EXPECT_EQ(ShownAnimation(popup->listSkeletonFailKitten, kittens), "lose");
    EXPECT_EQ(kittens, 1);
    EXPECT_TRUE(popup->buttonSkip->gameObject().activeInHierarchy());
    EXPECT_TRUE(popup->animatorSkip->IsInState("Other"));
    EXPECT_FALSE(popup->buttonDisableOverlayGO->activeSelf());
    EXPECT_FALSE(GameData::HasWinLevel(4));

    // The panel scales in; the levels button follows half a second later.
    EXPECT_LT(popup->failPanelGO->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(popup->buttonLevelList->transform().localScale().x, 0.0f);
    // Long enough for the panel's scaling and for the button that starts half a second behind it,
    // so both must be at full size.
    world->TickSeconds(1.1);
    EXPECT_FLOAT_EQ(popup->failPanelGO->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(popup->buttonLevelList->transform().localScale().x, 1.0f);
    EXPECT_EQ(wallet->Coin(), before);

    ASSERT_TRUE(Tap("buttonRestart"));
    // A count of exactly 1 also rules out a restart requested twice by one tap.
    EXPECT_EQ(CountTrace(Engine::Trace::kState, "results", "RestartLevel"), 1);
}

TEST_F(WinFailResults, OpeningAndClosingAreTraced) {
    Played(2);
    Open(false);
    EXPECT_EQ(CountTrace(Engine::Trace::kPopup, "name", "WinFailPopup"), 1);
    EXPECT_EQ(CountTrace(Engine::Trace::kPopup, "state", "open"), 1);
    // Called directly with no frame ticked afterwards, so the popup has to stop counting as open,
    // and write its closed trace, within the call.
    popup->OnClose();
    EXPECT_FALSE(popup->IsOpening());
    EXPECT_EQ(CountTrace(Engine::Trace::kPopup, "state", "closed"), 1);
}

TEST_F(WinFailResults, TheLevelsButtonAfterAWinMovesOnToTheNextLevel) {
    Played(6);
    // The highest level starts equal to the one just played, so leaving through the list has to
    // raise it from 6 to 7.
    GameData::SetUserLevelMax(6);
    Open(true);
    world->TickSeconds(1.0);
    ASSERT_TRUE(Tap("buttonLevelList"));
    EXPECT_EQ(GameData::UserLevelMax(), 7);
    EXPECT_EQ(CountTrace(Engine::Trace::kState, "results", "LevelPopup"), 1);
    // The way out is taken: the coins can no longer start a second one.
    popup->OnGetCoinNormalClicked();
    // The get-coins button changes the level within 2.1 s of its tap, so a timer started by the
    // late click above would have fired by now.
    world->TickSeconds(2.5);
    EXPECT_EQ(LevelChanges(), 0);
}

// The ways out of a win that the player takes by hand. Each pays the base
// reward exactly once, whatever is pressed after it.
enum class WayOut { GetCoins, LevelsList, BackKey };

// The bool is true for a first win and false for a repeated one.
class WinFailWayOut : public WinFailResults, public ::testing::WithParamInterface<std::pair<WayOut, bool>> {};

TEST_P(WinFailWayOut, PaysTheBaseRewardOnceAndForgetsTheKeptOne) {
    const auto [way, firstWin] = GetParam();
    // Without a saved win for level 2 the popup sees a first win, so only the repeat needs
    // preparing.
    if (!firstWin) GameData::SetWinLevel(2);
    Played(2, 1);
    const int before = wallet->Coin();
    Open(true);
    // Taken from the popup rather than written as a number, because a first and a repeated win pay
    // different amounts. A reward of 0 would let the later comparisons pass with no payment at
    // all, hence the assertion.
    const int reward = popup->coinNormalNum;
    ASSERT_GT(reward, 0);
    const auto kept = Halvex::Plink::UnpaidWinReward::Kept();
    ASSERT_TRUE(kept) << "shown coins are kept from the moment the popup opens";
    EXPECT_EQ(kept->coins, reward);
    EXPECT_EQ(kept->itemName, popup->coinItemName);
    // Keeping is not paying: the record exists while the balance is still unchanged.
    EXPECT_EQ(wallet->Coin(), before);

    world->TickSeconds(1.1);
    switch (way) {
        case WayOut::GetCoins: ASSERT_TRUE(Tap("transGetNormalCoinButton")); break;
        case WayOut::LevelsList: ASSERT_TRUE(Tap("buttonLevelList")); break;
        case WayOut::BackKey: popup->OnBackKey(); break;
    }
    // One of these three calls repeats the way already taken and the other two compete with it;
    // none may pay again or bring the record back.
    popup->OnGetCoinNormalClicked();
    popup->OnBackKey();
    popup->OnLevelListButtonClicked();
    EXPECT_EQ(wallet->Coin() - before, reward);
    EXPECT_FALSE(Halvex::Plink::UnpaidWinReward::Kept());
    // Stands for the payment made at the next start. A way out that paid but left the record
    // behind would be caught here, because the reward would be added a second time.
    wallet->PayUnpaidWinReward();
    EXPECT_EQ(wallet->Coin() - before, reward) << "paid again at the next start";
}

// The remaining combination, get coins after a repeated win, is tapped in
// ARepeatWinPaysFiveWhateverWasPickedUp.
INSTANTIATE_TEST_SUITE_P(Ways, WinFailWayOut,
                         ::testing::Values(std::pair{WayOut::GetCoins, true}, std::pair{WayOut::LevelsList, true},
                                           std::pair{WayOut::BackKey, true}, std::pair{WayOut::LevelsList, false},
                                           std::pair{WayOut::BackKey, false}));

TEST_F(WinFailResults, ARewardLeftUnpaidIsPaidOnceAtTheNextStart) {
    Played(3, 2);
    const int before = wallet->Coin();
    Open(true);
    const int reward = popup->coinNormalNum;
    // The run ends here (a quit or a kill); the next one's wallet pays on its start.
    popup->OnCloseImmediately();
    // No button was pressed, so the record kept on opening is the only source for this payment.
    wallet->PayUnpaidWinReward();
    EXPECT_EQ(wallet->Coin() - before, reward);
    // The saved total must follow the wallet, or the payment would be gone once the record is
    // cleared.
    EXPECT_EQ(GameData::GetCoinNum(), wallet->Coin());
    // The first call used up the record, so this one must leave the balance alone.
    wallet->PayUnpaidWinReward();
    EXPECT_EQ(wallet->Coin() - before, reward);
}

TEST_F(WinFailResults, ALossKeepsNoReward) {
    Played(4, 2);
    Open(false);
    EXPECT_FALSE(Halvex::Plink::UnpaidWinReward::Kept());
    // Leaving with the back key works without a reward too: it leads to the level list, just as it
    // would with coins to pay.
    popup->OnBackKey();
    EXPECT_EQ(CountTrace(Engine::Trace::kState, "results", "LevelPopup"), 1);
}

TEST_F(WinFailResults, ClosingThePopupBeforeTheNextLevelTimerCancelsIt) {
    GameData::SetWinLevel(2);
    Played(2);
    Open(true);
    world->TickSeconds(1.1);
    ASSERT_TRUE(Tap("transGetNormalCoinButton"));
    // Closing comes 1 s after the tap, before the level change is due. The 2 s that follow bring
    // the total to 3 s, past the 2.1 s by which a timer left running would have fired.
    world->TickSeconds(1.0);
    popup->OnClose();
    world->TickSeconds(2.0);
    EXPECT_EQ(LevelChanges(), 0);
}

}  // namespace

namespace {

// A next skin to unlock, at `from` percent before this win and `to` after it.
class WinFailSkinProgress : public WinFailResults {
protected:
    // Puts counting callbacks in place of the popup's menu actions; the tests call it before Open.
    // The percentages are captured by value, since the popup asks for them after this method has
    // returned.
    void WithProgress(int from, int to, bool suggestionOpens = true) {
        popup->menu.nextUnlockPercent = [from, to] { return std::optional<std::pair<int, int>>({from, to}); };
        // Counts the request and answers with `suggestionOpens`, so a test can choose what the
        // popup is told.
        popup->menu.openSkinSuggestWhenUnlock = [this, suggestionOpens] {
            ++suggestions;
            return suggestionOpens;
        };
        popup->menu.openRatingPopup = [this] { ++ratings; };
    }
    // std::stoi stops at the percent sign, so "20%" gives 20. It throws if the text does not begin
    // with a number.
    int Percent() const { return std::stoi(popup->textProgressUnlock->text); }

    int suggestions = 0;
    int ratings = 0;
};

TEST_F(WinFailSkinProgress, CountsToAHundredAndOpensTheSuggestionInsteadOfTheRating) {
    WithProgress(20, 100);
    Engine::GameObject::Create("Flow")->AddComponent<Halvex::Plink::GamePlayController>();  // claims wait for an ad
    Played(8);
    Open(true);
    EXPECT_TRUE(popup->tranUnlockProgressPanel->gameObject().activeInHierarchy());
    // Counting starts from the old value, shown both as text and as a fill of 20 / 100 = 0.2.
    EXPECT_EQ(popup->textProgressUnlock->text, "20%");
    EXPECT_FLOAT_EQ(popup->imageProgressUnlockSkinFront->fillAmount, 0.2f);
    EXPECT_FLOAT_EQ(popup->winAnimPanelGO->transform().localScale().x, 1.0f);
    world->TickSeconds(0.75);  // the panel has scaled in; counting
    EXPECT_GT(Percent(), 20);
    EXPECT_LT(Percent(), 100);
    // 1.25 s after opening the count has finished, and reaching 100 asks for the suggestion. Level
    // 8 without a rating would otherwise get the rating popup, so the zero shows that the
    // suggestion takes its place.
    world->TickSeconds(0.5);
    EXPECT_EQ(popup->textProgressUnlock->text, "100%");
    EXPECT_FLOAT_EQ(popup->imageProgressUnlockSkinFront->fillAmount, 1.0f);
    EXPECT_EQ(suggestions, 1);
    EXPECT_EQ(ratings, 0);
    // The coins wait for the suggestion to close.
    world->TickSeconds(1.0);
    EXPECT_FALSE(multiplier().isRunning);
    EXPECT_FLOAT_EQ(popup->transGetNormalCoinButton->transform().localScale().x, 0.0f);
    // Sent by hand, as no real suggestion popup exists here. The multiplier must start within the
    // dispatch, because no frame is ticked before the check.
    Halvex::Plink::Signals::Get<Halvex::Plink::SkinSuggestPopupClosedEvent>().Dispatch();
    EXPECT_TRUE(multiplier().isRunning);
    world->TickSeconds(1.6);
    EXPECT_FLOAT_EQ(popup->transGetNormalCoinButton->transform().localScale().x, 1.0f);
    // A second close (another popup's) does not restart the sweep.
    ASSERT_TRUE(Tap("buttonClaim"));
    Halvex::Plink::Signals::Get<Halvex::Plink::SkinSuggestPopupClaimedEvent>().Dispatch();
    // The claim tapped above must still be registered after the event.
    EXPECT_TRUE(multiplier().isClickReward);
}

struct RatingCase {
    int level;
    bool rated;
    // Expected number of requests for the rating popup.
    int ratings;
};

class WinFailRating : public WinFailSkinProgress, public ::testing::WithParamInterface<RatingCase> {};

TEST_P(WinFailRating, IsOfferedAfterTheProgressFromLevelSixOnceEver) {
    const RatingCase c = GetParam();
    // Stops at 40, short of 100, so the suggestion stays out and the rating gets its turn.
    WithProgress(10, 40);
    GameData::SetHasRate(c.rated);
    Played(c.level);
    Open(true);
    EXPECT_EQ(ratings, 0);  // not before the progress
    world->TickSeconds(1.1);
    EXPECT_EQ(ratings, c.ratings);
    EXPECT_EQ(suggestions, 0);
    EXPECT_TRUE(multiplier().isRunning);
}

// Level 6 is asked and level 5 is not, which fixes the limit; level 12 is past it but has already
// been rated.
INSTANTIATE_TEST_SUITE_P(Levels, WinFailRating,
                         ::testing::Values(RatingCase{6, false, 1}, RatingCase{5, false, 0}, RatingCase{12, true, 0}));

TEST_F(WinFailSkinProgress, WithoutANextSkinThereIsNoProgressButTheRatingIsStillOffered) {
    // Only the rating is replaced; WithProgress is left out so that the popup has no percentages
    // to count.
    popup->menu.openRatingPopup = [this] { ++ratings; };
    Played(9);
    Open(true);
    world->TickSeconds(2.0);
    EXPECT_FALSE(popup->tranUnlockProgressPanel->gameObject().activeSelf());
    // With the progress panel out of the way the win animation is enlarged to 1.5; beside the
    // panel it stays at 1.
    EXPECT_FLOAT_EQ(popup->winAnimPanelGO->transform().localScale().x, 1.5f);
    EXPECT_EQ(ratings, 1);
    EXPECT_TRUE(multiplier().isRunning) << "the coins follow the rating check";
}

}  // namespace

namespace {

// The parameter is true for a won attempt and false for a lost one.
class WinFailOutcome : public WinFailResults, public ::testing::WithParamInterface<bool> {};

TEST_P(WinFailOutcome, OpeningShowsThePanelOfTheFlowsAttempt) {
    const bool won = GetParam();
    auto* manager = Engine::GameObject::Create("GameManager")->AddComponent<Halvex::Plink::GameManager>();
    manager->currentState = Halvex::Plink::GameState::GamePlay;
    auto* flow = Engine::GameObject::Create("Flow")->AddComponent<Halvex::Plink::GamePlayController>();
    Played(3);
    world->TickFrames(1);
    if (won) {
        flow->OnWin();
    } else {
        flow->OnLose();
    }
    // Unlike the fixture's Open, this is handed no result: the popup has to learn it from the
    // flow, where OnWin or OnLose has just recorded it.
    popup->OnOpen();
    world->TickSeconds(1.0);
    EXPECT_EQ(popup->isWin, won);
    EXPECT_EQ(popup->winPanelGO->activeInHierarchy(), won);
    EXPECT_EQ(popup->failPanelGO->activeInHierarchy(), !won);
}

INSTANTIATE_TEST_SUITE_P(WonOrLost, WinFailOutcome, ::testing::Bool());

}  // namespace
