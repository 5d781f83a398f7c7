/*
 * Runs the menu from start-up through lobby, levels and popups on simulated time, checking what is
 * on screen, which level runs and how often a navigation took effect. A test that needs saved
 * progress writes it before the run starts, then ticks the world just past the delay in question
 * and acts by a tap or a direct call to the menu. The gate tests put one table of navigations
 * through three situations: no ad due, an ad that shows, and an ad that refuses. Progress, the
 * level manager and the ad pacing clock are reached through statics, so what one step sets the
 * next one reads.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/tween/Tw.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/LevelManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LobbyIntro.h"
#include "game/skins/SkinController.h"
#include "game/skins/UICatSkinItem.h"
#include "game/skins/UISkinShopPopup.h"
#include "game/skins/UISkinSuggestPopup.h"
#include "game/ui/ComingSoonPopup.h"
#include "game/ui/SettingPopup.h"
#include "game/ui/UILevelsPopup.h"
#include "game/ui/UISkeletonGraphic.h"
#include "tests/game/flow/MenuRunFixture.h"

namespace MenuTest {
namespace {

using Halvex::Plink::AppManager;
using Halvex::Plink::GameData;
using Halvex::Plink::LevelManager;
using Halvex::Plink::TabType;
using Halvex::Plink::Navigation;

// Levels shipped in content/levels (level_1.json ...), counted so the tests follow the content.
int ShippedLevels() {
    // Counts up from level_1.json and stops at the first number with no file, so a gap in the
    // numbering hides the levels after it. File numbers are one-based and level ids zero-based:
    // with level_1 to level_3 present this returns 3, and the last valid id is 2.
    int count = 0;
    while (std::filesystem::exists(std::filesystem::path(WHISKERBY_CONTENT_DIR) / "levels" /
                                   ("level_" + std::to_string(count + 1) + ".json"))) {
        ++count;
    }
    return count;
}

// Reads x alone, which speaks for the whole object as long as it is scaled evenly.
float ScaleOf(const Engine::Weak<Engine::GameObject>& object) { return object->transform().localScale().x; }
float AnchoredX(Engine::GameObject& object) { return Engine::RectTransform::Of(object).anchoredPosition().x; }

// --- Start-up -----------------------------------------------------------------------------------------

TEST_F(MenuRun, AFreshPlayerGoesStraightIntoLevelOneWithoutTheLobby) {
    // No progress is saved before the run starts, and that is what makes this player a fresh one.
    StartRun();
    // Taken after StartRun, so the 1.5 s measured below leaves out the loading itself.
    const double loaded = Now();
    ASSERT_TRUE(menu()->UILoadingGO->activeSelf());
    // Gathered inside the predicate, while the run is under way. A look at the lobby after the
    // level has started would miss one that showed briefly and was hidden again.
    bool lobbySeen = false;
    ASSERT_TRUE(RunUntil([&] {
        lobbySeen = lobbySeen || menu()->UIMenu->activeInHierarchy() || menu()->bgFull->activeInHierarchy();
        return flow()->CurrentLevel() != nullptr;
    }));
    EXPECT_FALSE(lobbySeen);
    EXPECT_NEAR(Now() - loaded, 1.5, 0.05) << "0.5 s to the lobby's start, 1 s before the level";
    // Ids are zero-based and the caption one-based, so id 0 goes with "Level 1" below.
    EXPECT_EQ(flow()->CurrentLevelId(), 0);
    EXPECT_FALSE(menu()->UILoadingGO->activeSelf());
    EXPECT_TRUE(menu()->UIGamePlay->activeInHierarchy());
    EXPECT_EQ(menu()->textCurrentLevel->text, "Level 1");
    EXPECT_TRUE(Halvex::Plink::GameManager::IsGamePlay());
    EXPECT_TRUE(menu()->intro->hasAnimButSkinShop) << "the side buttons wait for the first visit of the lobby";
}

TEST_F(MenuRun, AReturningPlayerSeesTheCatRunInAndTheButtonsPopIn) {
    SaveReturningPlayer(3, 2, 2);
    StartRun();
    // The extra 0.02 s puts the check just after the lobby appears, while the cat has barely moved
    // and the play button is still at scale 0.
    world->TickSeconds(0.52);  // the lobby shows 0.5 s after loading
    ASSERT_TRUE(menu()->UIMenu->activeInHierarchy());
    EXPECT_TRUE(menu()->bgFull->activeInHierarchy());
    EXPECT_FALSE(menu()->UILoadingGO->activeSelf());
    EXPECT_FALSE(menu()->UIGamePlay->activeInHierarchy());
    EXPECT_EQ(flow()->CurrentLevel(), nullptr);
    EXPECT_EQ(menu()->availableLevelId, 2);
    EXPECT_EQ(menu()->intro->uiMainShowNum, 1);
    Engine::GameObject& cat = menu()->catOrange->gameObject();
    EXPECT_GT(AnchoredX(cat), 500.0f) << "the cat runs in from off the screen";
    EXPECT_EQ(menu()->catOrange->AnimationState().GetCurrent(0)->animationName(), "run");
    EXPECT_FLOAT_EQ(ScaleOf(menu()->ButtonPlayGO), 0.0f);

    menu()->OnSettingButtonClick();  // ignored while the entrance plays
    EXPECT_FALSE(menu()->settingPopup->isShow);

    // This makes 1.57 s since loading, about 1.07 s into the lobby.
    world->TickSeconds(1.05);  // arrived: the pickup
    EXPECT_LT(AnchoredX(cat), 500.0f);
    EXPECT_EQ(menu()->catOrange->AnimationState().GetCurrent(0)->animationName(), "gap.meo.con");
    EXPECT_EQ(menu()->kittenOrange->AnimationState().GetCurrent(0)->animationName(), "me.gap.len");
    world->TickSeconds(0.9);  // 0.833 s later the buttons start popping in
    EXPECT_GT(ScaleOf(menu()->ButtonPlayGO), 0.0f);
    EXPECT_EQ(menu()->kittenOrange->AnimationState().GetCurrent(0)->animationName(), "me.gap.len.idle");
    // 2.97 s in total: the three main buttons have finished growing and the entrance flag is down,
    // so from here the menu answers its buttons again.
    world->TickSeconds(0.5);
    EXPECT_FLOAT_EQ(ScaleOf(menu()->ButtonPlayGO), 1.0f);
    EXPECT_FLOAT_EQ(ScaleOf(menu()->ButtonLstLevelGO), 1.0f);
    EXPECT_FLOAT_EQ(ScaleOf(menu()->ButtonSettingGO), 1.0f);
    EXPECT_FALSE(menu()->intro->isPlayingAnimShow);
    // Brings the total to 4.47 s. The later side button needs 0.5 + 2.2 + 1 = 3.7 s, so both
    // slides are over by the checks at the end; a shorter wait here would catch them halfway.
    world->TickSeconds(1.5);  // the start text has popped in and pulses
    EXPECT_TRUE(menu()->intro->tweenerStartText.IsActive());
    // Strictly above 1 shows that the pulse is moving; the small margin on the upper bound allows
    // for float rounding at the 1.03 peak.
    EXPECT_GT(ScaleOf(menu()->startTextGO), 1.0f);
    EXPECT_LE(ScaleOf(menu()->startTextGO), 1.03f + 1e-4f);

    // The side buttons slid in from off the edges, 2 s and 2.2 s after the lobby showed, over 1 s.
    EXPECT_FALSE(menu()->intro->hasAnimButSkinShop);
    // Despite their names, the startPos fields hold the places where the buttons come to rest, not
    // the off-screen points they slide from.
    EXPECT_FLOAT_EQ(AnchoredX(menu()->rectButtonSkinShop->gameObject()), menu()->intro->startPosOfButSkinShop.x);
    EXPECT_FLOAT_EQ(AnchoredX(menu()->rectButtonShop->gameObject()), menu()->intro->startPosOfButShop.x);
    // The signs show that real positions were stored. If both fields had stayed at zero, the two
    // comparisons above could pass with buttons that never got a place.
    EXPECT_GT(menu()->intro->startPosOfButSkinShop.x, 0.0f);
    EXPECT_LT(menu()->intro->startPosOfButShop.x, 0.0f);
}

TEST_F(MenuRun, TheFurthestLevelWithoutATemplateFallsBackToTheOneBefore) {
    // With 40 levels shipped the ids run from 0 to 39, so the saved furthest id 40 has no file and
    // the lobby has to offer 39.
    const int shipped = ShippedLevels();
    SaveReturningPlayer(shipped + 1, shipped, shipped - 1);  // index `shipped` has no template
    StartRun();
    world->TickSeconds(0.6);
    EXPECT_EQ(menu()->availableLevelId, shipped - 1);
    ASSERT_NE(menu()->availableLevelTemplate, nullptr);
}

TEST_F(MenuRun, PlayStartsTheFurthestLevelUnderTheFadePanel) {
    RunToLobby();
    ASSERT_TRUE(Tap("ButtonPlayGO"));
    EXPECT_TRUE(menu()->panel->activeSelf());
    // Between 0.25 s and 0.5 s the panel is fully opaque, so the change of screens is checked at a
    // moment when it is covered, together with the alpha of 1 below.
    world->TickSeconds(0.3);  // the level starts 0.25 s into the fade
    ASSERT_NE(flow()->CurrentLevel(), nullptr);
    EXPECT_EQ(flow()->CurrentLevelId(), 2);
    EXPECT_EQ(GameData::levelData.Current, 2);
    EXPECT_FALSE(menu()->UIMenu->activeInHierarchy());
    EXPECT_FALSE(menu()->bgFull->activeInHierarchy());
    EXPECT_TRUE(menu()->UIGamePlay->activeInHierarchy());
    EXPECT_EQ(menu()->textCurrentLevel->text, "Level 3");
    EXPECT_NEAR(menu()->panel->GetComponent<Engine::Image>()->color().a, 1.0f, 1e-4f);
    // 0.9 s after the tap, past the 0.5 + 0.25 = 0.75 s at which the fade-out ends.
    world->TickSeconds(0.6);  // the fade-out starts 0.5 s after the tap and lasts 0.25 s
    EXPECT_FALSE(menu()->panel->activeSelf());
    // Counted at the end of the fade, so a second start during the fade-out would show as 2.
    EXPECT_EQ(LevelStarts(), 1);
    EXPECT_TRUE(GameData::IsPlaying);
}

TEST_F(MenuRun, ARestartAndAReloadReplaceTheLevelUnderTheFullPanel) {
    RunToLobby();
    menu()->OnPlayButtonClick();
    // Lets the fade of the first start finish (0.75 s), so that the alpha values read below belong
    // to the change under test.
    world->TickSeconds(1.0);
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"restart", [] { menu()->OnRestartButtonClicked(); }},
        {"reload", [] { menu()->ReloadCurrentLevel(); }},
    };
    const auto alpha = [] { return menu()->panel->GetComponent<Engine::Image>()->color().a; };
    // Both changes run in the same level, one after the other. Each pass ticks 0.2 + 0.1 + 0.5 =
    // 0.8 s, longer than a whole fade, so the reload begins with the panel off again.
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        // Read anew in each pass, because the restart has already raised the count by the time the
        // reload is tested.
        const int played = GameData::GetNumPlayed(2);
        change();
        // The two ticks straddle the moment of the change: at 0.2 s the old level must still be
        // there, at 0.3 s the new one must have been counted.
        world->TickSeconds(0.2);
        EXPECT_EQ(GameData::GetNumPlayed(2), played) << "not before the panel is full";
        EXPECT_GT(alpha(), 0.5f);
        world->TickSeconds(0.1);
        EXPECT_EQ(GameData::GetNumPlayed(2), played + 1);
        EXPECT_NEAR(alpha(), 1.0f, 1e-4f);
        world->TickSeconds(0.5);
        EXPECT_FALSE(menu()->panel->activeSelf());
        EXPECT_EQ(flow()->CurrentLevelId(), 2);
    }
}

TEST_F(MenuRun, TheCaptionFollowsTheCurrentLevel) {
    RunToLobby();
    // No level is started here. The caption has to follow the level manager's own update, and id
    // 11 reads as "Level 12".
    LevelManager::instance->UpdateCurrentLevel(11);
    EXPECT_EQ(menu()->textCurrentLevel->text, "Level 12");
}

// --- The interstitial gate ---------------------------------------------------------------------------

// One gated navigation: how to set it up, the tap, and what counts as done.
struct GateCase {
    // Serves twice: it is the name under which the ad must be recorded in `shown`, and the suffix
    // of the generated test's name. It must therefore be unique and made of characters that gtest
    // accepts.
    const char* name;
    // What the menu must report as pending while the ad is open.
    Navigation navigation;
    std::function<void(MenuRun&)> prepare;  // from the lobby
    std::function<void(MenuRun&)> go;
    // A running count that need not start at zero; the tests compare its value before and after
    // `go`.
    std::function<int(MenuRun&)> done;  // how many times the navigation ran
};

// Runs each row of Cases() through the tests below. The parameter is an index into that table, so
// the range given at the instantiation has to match the number of rows: too short and a row is
// never run, too long and Case() reads past the end.
class MenuGate : public MenuRun, public ::testing::WithParamInterface<int> {
public:
    static void InLevel(MenuRun& run) {
        // Starts the level with the play button, which is itself a gated navigation. The ad test
        // therefore calls this before it makes interstitials due; the other way round, the ad
        // would go to this press. One second outlasts the fade.
        run.menu()->OnPlayButtonClick();
        run.RunSeconds(1.0);
    }
    static std::vector<GateCase> Cases() {
        // The counts rest on the lobby player starting at id 2: a restart raises the plays of 2,
        // going on raises the plays of 3. The constant taken off the restart count cancels out in
        // the before-and-after difference.
        return {
            {"StartGame", Navigation::StartGame, [](MenuRun&) {},
             [](MenuRun& run) { run.menu()->OnPlayButtonClick(); }, [](MenuRun&) { return LevelStarts(); }},
            {"RestartLevel", Navigation::RestartLevel, InLevel,
             [](MenuRun& run) { run.menu()->OnRestartButtonClicked(); },
             [](MenuRun&) { return GameData::GetNumPlayed(2) - 1; }},
            {"NextLevel", Navigation::NextLevel, InLevel,
             [](MenuRun& run) { run.menu()->OnEndLevelNextButtonClicked(); },
             [](MenuRun&) { return GameData::GetNumPlayed(3); }},
            {"EndGame", Navigation::EndGame, InLevel, [](MenuRun& run) { run.menu()->OnShowPopupWinLose(); },
             [](MenuRun&) { return ResultsShown(); }},
            {"LevelPopup", Navigation::LevelPopup, [](MenuRun&) {},
             [](MenuRun& run) { run.menu()->OnButtonLobbyLevelListClicked(); },
             [](MenuRun&) { return PopupOpens("UILevelsPopup"); }},
            {"SkinShopPopup", Navigation::SkinShopPopup, [](MenuRun&) {},
             [](MenuRun& run) { run.menu()->OnSkinShopButtonClicked(); },
             [](MenuRun&) { return PopupOpens("UISkinShopPopup"); }},
        };
    }
    // Returns a copy, since the table is built for this call and gone when it returns.
    GateCase Case() const { return Cases()[static_cast<size_t>(GetParam())]; }
};

TEST_P(MenuGate, WithoutAnAdTheNavigationRunsAtOnce) {
    const GateCase c = Case();
    RunToLobby();
    c.prepare(*this);
    // Read after `prepare`, so that a level started there is not taken for the navigation under
    // test.
    const int before = c.done(*this);
    c.go(*this);
    // Navigations that change the level act 0.25 s into a fade; one second covers those as well as
    // the popups that open sooner.
    world->TickSeconds(1.0);
    EXPECT_EQ(c.done(*this) - before, 1) << c.name;
    EXPECT_EQ(menu()->navigation(), Navigation::NoWhere);
    EXPECT_TRUE(ads->shown.empty());
}

TEST_P(MenuGate, WithAnAdTheNavigationWaitsForItToCloseAndRunsOnce) {
    const GateCase c = Case();
    RunToLobby();
    c.prepare(*this);
    // Has to come after `prepare` and before `go`, so that the ad falls to this navigation and not
    // to the way into the level.
    MakeInterstitialsDue();
    const int before = c.done(*this);
    c.go(*this);
    // Compares the whole list, so a second ad or one under another name fails as well.
    ASSERT_EQ(ads->shown, std::vector<std::string>{c.name});
    EXPECT_EQ(menu()->navigation(), c.navigation);
    // Long enough for a navigation that ignored the ad to have run through its fade and been
    // counted.
    world->TickSeconds(1.0);
    EXPECT_EQ(c.done(*this), before) << c.name << ": not while the ad is up";
    // Read while the ad is up, so the increase checked below has to come from its closing.
    const double clockBefore = AppManager::Instance->lastTimeShowInters;
    ads->Close();
    world->TickSeconds(1.0);
    EXPECT_EQ(c.done(*this) - before, 1) << c.name << ": once after the ad";
    EXPECT_EQ(menu()->navigation(), Navigation::NoWhere);
    EXPECT_GT(AppManager::Instance->lastTimeShowInters, clockBefore) << "the pacing clock restarts";
}

TEST_P(MenuGate, AnAdThatRefusesToShowLetsTheNavigationRunAtOnce) {
    const GateCase c = Case();
    RunToLobby();
    c.prepare(*this);
    MakeInterstitialsDue();
    ads->refuseShow = true;
    const int before = c.done(*this);
    c.go(*this);
    // Checked before any tick: the refusal has to clear the pending navigation within the call
    // itself.
    EXPECT_EQ(menu()->navigation(), Navigation::NoWhere);
    world->TickSeconds(1.0);
    EXPECT_EQ(c.done(*this) - before, 1) << c.name;
    ads->Close();  // a stray hidden event later runs nothing
    world->TickSeconds(1.0);
    EXPECT_EQ(c.done(*this) - before, 1) << c.name;
}

// Range leaves out its upper end, so this gives the indices 0 to 5, one for each of the six rows.
INSTANTIATE_TEST_SUITE_P(Navigations, MenuGate, ::testing::Range(0, 6), [](const auto& info) {
    return std::string(MenuGate::Cases()[static_cast<size_t>(info.param)].name);
});

TEST_F(MenuRun, WhileOneNavigationWaitsForItsAdASecondOneRunsWithoutAnother) {
    RunToLobby();
    MakeInterstitialsDue();
    menu()->OnButtonLobbyLevelListClicked();
    ASSERT_EQ(menu()->navigation(), Navigation::LevelPopup);
    menu()->OnSkinShopButtonClicked();  // asked with the pending navigation: no ad is due
    EXPECT_TRUE(menu()->skinShopPopup->IsOpening());
    EXPECT_EQ(ads->shown.size(), 1u);
    // The second request must leave the first one pending; overwriting it would lose the levels
    // list when the ad closes.
    EXPECT_EQ(menu()->navigation(), Navigation::LevelPopup);
    EXPECT_EQ(PopupOpens("UILevelsPopup"), 0);
    ads->Close();
    // No tick in between: the popup opens within the hidden event itself.
    EXPECT_EQ(PopupOpens("UILevelsPopup"), 1);
    EXPECT_EQ(menu()->navigation(), Navigation::NoWhere);
}

TEST_F(MenuRun, AHiddenEventWithNothingPendingChangesNothing) {
    RunToLobby();
    const double clock = AppManager::Instance->lastTimeShowInters;
    ads->Close();
    world->TickSeconds(0.5);
    EXPECT_EQ(menu()->navigation(), Navigation::NoWhere);
    // Exact equality is right for this double, because nothing may write to the clock at all.
    EXPECT_EQ(AppManager::Instance->lastTimeShowInters, clock);
    EXPECT_EQ(flow()->CurrentLevel(), nullptr);
}

// --- Levels and popups --------------------------------------------------------------------------------

TEST_F(MenuRun, BackFromALevelOpensTheLevelsListAndItsBackReturnsToTheLobbyAtTheLastLevelPlayed) {
    RunToLobby();
    ASSERT_TRUE(Tap("ButtonLstLevelGO"));
    ASSERT_TRUE(menu()->levelPopup->IsOpening());
    // Level 0 is chosen because it differs from the furthest one, id 2. That lets the check of
    // availableLevelId below tell the level last played from the furthest level reached.
    menu()->OnLevelListSelectLevelClicked(0);  // as a tap on the first cell
    world->TickSeconds(1.0);
    ASSERT_EQ(flow()->CurrentLevelId(), 0);
    EXPECT_FALSE(menu()->levelPopup->IsOpening());

    ASSERT_TRUE(Tap("ButtonGamePlayBack"));
    EXPECT_EQ(flow()->CurrentLevel(), nullptr);
    EXPECT_TRUE(menu()->levelPopup->IsOpening());
    EXPECT_FALSE(GameData::IsPlaying);

    ASSERT_TRUE(Tap("buttonClose"));
    EXPECT_FALSE(menu()->levelPopup->IsOpening());
    EXPECT_TRUE(menu()->UIMenu->activeInHierarchy());
    EXPECT_TRUE(menu()->bgFull->activeInHierarchy());
    EXPECT_FALSE(menu()->UIGamePlay->activeInHierarchy());
    EXPECT_EQ(menu()->availableLevelId, 0) << "the play button continues the level last played";
    // The lobby at start-up was the first showing and this return is the second; the run-in
    // belongs to the first.
    EXPECT_EQ(menu()->intro->uiMainShowNum, 2);
    EXPECT_EQ(menu()->catOrange->AnimationState().GetCurrent(0)->animationName(), "idle") << "no second run-in";
}

TEST_F(MenuRun, AFreshPlayersSideButtonsSlideInOnTheFirstReturnToTheLobby) {
    StartRun();
    ASSERT_TRUE(RunUntil([this] { return flow()->CurrentLevel() != nullptr; }));
    menu()->OnButtonGamePlayBackClicked();
    ASSERT_TRUE(menu()->levelPopup->IsOpening());
    // Opening the levels list does not count as visiting the lobby, so the slide-in is still to
    // come. It is used up as soon as the lobby shows, two lines further on.
    EXPECT_TRUE(menu()->intro->hasAnimButSkinShop);
    menu()->OnBackInLevelListPopup();
    EXPECT_FALSE(menu()->intro->hasAnimButSkinShop);
    EXPECT_EQ(menu()->intro->uiMainShowNum, 1) << "the first showing: the cat runs in";
    // The later button starts after 2.2 s and slides for 1 s, so both are at rest by 3.2 s.
    world->TickSeconds(3.5);
    EXPECT_FLOAT_EQ(AnchoredX(menu()->rectButtonSkinShop->gameObject()), menu()->intro->startPosOfButSkinShop.x);
    EXPECT_FLOAT_EQ(AnchoredX(menu()->rectButtonShop->gameObject()), menu()->intro->startPosOfButShop.x);
}

TEST_F(MenuRun, TheShopButtonsOpenTheSkinShopOnTheirTabsAndClosingItStaysInTheLobby) {
    RunToLobby();
    ASSERT_TRUE(Tap("rectButtonShop"));
    ASSERT_TRUE(menu()->skinShopPopup->IsOpening());
    EXPECT_EQ(menu()->skinShopPopup->currentTab, TabType::Shop);
    ASSERT_TRUE(Tap("ButtonCloseSkinShop"));
    world->TickSeconds(1.0);
    EXPECT_FALSE(menu()->skinShopPopup->IsOpening());
    ASSERT_TRUE(Tap("rectButtonSkinShop"));
    EXPECT_EQ(menu()->skinShopPopup->currentTab, TabType::SkinCat);
    // Items are made once: a second opening refreshes them.
    const size_t cats = Halvex::Plink::SkinController::instance->CatSkinData().ListCatSkin.size();
    // Items built again on the second opening would give more children than there are skins in the
    // catalogue.
    EXPECT_EQ(menu()->skinShopPopup->contentListCatSkinGO->transform().childCount(), cats);
    ASSERT_TRUE(Tap("ButtonCloseSkinShop"));
    world->TickSeconds(1.0);
    EXPECT_FALSE(menu()->skinShopPopup->IsOpening());
    EXPECT_FALSE(menu()->comingSoonPopup->IsOpening());
    EXPECT_EQ(flow()->CurrentLevel(), nullptr);
    EXPECT_TRUE(menu()->UIMenu->activeInHierarchy());
}

TEST_F(MenuRun, PastTheLastLevelComingSoonGoesRoundToLevelOne) {
    // The id of the last shipped level: with 40 files it is 39, and the player saved below has got
    // exactly that far.
    const int last = ShippedLevels() - 1;
    SaveReturningPlayer(last + 1, last, last);
    StartRun();
    // The last part of the lobby's entrance ends about 3.7 s after loading, so the play button is
    // pressed with nothing still moving.
    world->TickSeconds(4.0);
    menu()->OnPlayButtonClick();
    world->TickSeconds(1.0);
    ASSERT_EQ(flow()->CurrentLevelId(), last);
    flow()->ProcessNextLevel();  // past the last level
    ASSERT_TRUE(menu()->comingSoonPopup->IsOpening());
    ASSERT_TRUE(Tap("ButtonCloseComingSoon"));
    world->TickSeconds(0.5);
    // Both the running level and the saved current level must wrap to 0; with one of them left
    // behind, the next start would disagree with the screen.
    EXPECT_EQ(flow()->CurrentLevelId(), 0);
    EXPECT_EQ(GameData::levelData.Current, 0);
}

// The cat tab of a player who reached level 9: ids are the shipped catalogue's
// (0 orange, 3 tabby at 4, 4 green bow at 10, 5 purple crown at 14, 10 orange crown for coins).
TEST_F(MenuRun, SkinItemsShowLockedClaimableOwnedAndWornSkins) {
    SaveReturningPlayer(9, 8, 8);
    StartRun();
    world->TickSeconds(4.0);
    ASSERT_TRUE(Tap("rectButtonSkinShop"));
    // A reference to the popup's own list, so the checks after the claim see the refreshed items.
    const auto& items = menu()->skinShopPopup->listUICatSkin;
    // Stops the test here if the list is too short, because item 10 is indexed below.
    ASSERT_GT(items.size(), 10u);
    // An empty weak handle counts as not shown, so an item without that part does not crash the
    // check.
    auto shown = [](const Engine::Weak<Engine::GameObject>& o) { return o && o->activeInHierarchy(); };
    const auto& worn = *items[0];
    EXPECT_TRUE(shown(worn.skinUsedGO));
    EXPECT_FALSE(shown(worn.skinUseButtonGO));
    EXPECT_FALSE(shown(worn.skinClaimButtonGO));
    EXPECT_TRUE(shown(items[3]->skinClaimButtonGO)) << "passed, not owned";
    EXPECT_TRUE(shown(items[4]->lockedComponent));
    // Skins 4 and 5 sit on both sides of the preview limit for a player at level 9: 10 - 9 = 1 is
    // within it, 14 - 9 = 5 is the first distance outside it.
    EXPECT_EQ(items[4]->txtLevel->text, "Level 10");
    EXPECT_TRUE(items[4]->imageDemoLock->gameObject().activeSelf()) << "within five levels: previewed";
    EXPECT_TRUE(shown(items[5]->lockedComponent));
    EXPECT_FALSE(items[5]->imageDemoLock->gameObject().activeSelf()) << "five levels away: not yet";
    EXPECT_FALSE(items[10]->gameObject().activeSelf()) << "a coin skin not owned has no item";

    // The claim takes no argument and finds its skin through this static, so the id must be set
    // first. Claiming also puts the skin on, which is why skin 0 changes from worn to usable.
    Halvex::Plink::GameData::SkinIdToProcess = 10;  // as the coin shop's claim
    Halvex::Plink::SkinController::instance->ProcessClaimNewCatSkin();
    EXPECT_TRUE(shown(items[10]->skinUsedGO));
    EXPECT_TRUE(shown(items[0]->skinUseButtonGO)) << "the old skin is owned and can be worn again";
}

// Level 8 reached with level-track skins passed and never claimed.
TEST_F(MenuRun, LevelEightSuggestsAPassedSkinOnceAndPlayWaitsForTheAnswer) {
    SaveReturningPlayer(8, 7, 7);
    StartRun();
    world->TickSeconds(4.0);
    menu()->OnPlayButtonClick();
    world->TickSeconds(1.0);
    // The one-based number of the level being played, 8 for id 7; the suggestion is looked up by
    // this number and not by the id.
    const int number = GameData::LevelIdDisplay();
    ASSERT_EQ(number, 8);
    EXPECT_TRUE(GameData::HasSkinSuggestLevel(number));
    ASSERT_TRUE(menu()->skinSuggestPopup->IsOpening());
    // The level is loaded but play is held until the popup is answered.
    EXPECT_FALSE(GameData::IsPlaying);
    // The result of the tap is left unchecked on purpose: what matters is that the popup stays
    // open.
    Tap("ButtonLoseIt");  // not yet grown in: the skin is shown first
    EXPECT_TRUE(menu()->skinSuggestPopup->IsOpening());
    world->TickSeconds(2.0);
    ASSERT_TRUE(Tap("ButtonLoseIt"));
    EXPECT_FALSE(menu()->skinSuggestPopup->IsOpening());
    EXPECT_TRUE(GameData::IsPlaying);
    EXPECT_FALSE(menu()->HasShowSkinSuggest()) << "once per level";
}

// Drawing shades the in-game buttons and nothing over the playfield; the lock greys them.
TEST_F(MenuRun, TheLockAndTheOverlayShadeTheInGameButtons) {
    RunToLobby();
    // Found by its path below the game-play screen, so renaming or moving the button in the
    // content stops the test at the assertion.
    const Engine::Transform* restart = menu()->UIGamePlay->transform().Find("SafeArea/ButtonRestart");
    ASSERT_NE(restart, nullptr);
    // Reads the tint afresh on each call, after whichever state was set last.
    const auto tint = [&] { return restart->gameObject().GetComponent<Engine::Image>()->stateTint(); };
    menu()->ShowImageOverlayUIGameplay(true);
    EXPECT_TRUE(menu()->imageOverlayShown);
    EXPECT_EQ(tint(), Halvex::Plink::Menu::kOverlayTint);
    // Lock and overlay are separate states and the lock wins while both are on. The overlay must
    // outlive it: after the unlock the button goes back to the overlay's tint, and to white when
    // the overlay is taken off too.
    menu()->OnLockUI(true);
    EXPECT_TRUE(menu()->transparentLockUI->activeSelf());
    EXPECT_EQ(tint(), Halvex::Plink::Menu::kLockedTint);
    menu()->OnShowPopupWinLose();  // the results unlock the screen
    EXPECT_FALSE(menu()->transparentLockUI->activeSelf());
    EXPECT_EQ(tint(), Halvex::Plink::Menu::kOverlayTint);
    menu()->ShowImageOverlayUIGameplay(false);
    EXPECT_EQ(tint(), Engine::Color::White());
}

}  // namespace
}  // namespace MenuTest
