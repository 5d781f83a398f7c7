/*
 * Drives the skin controller through waking, activating, claiming and the progress toward the next
 * unlock. The tests feed it through static state, namely the GameData ids and levels, its own
 * links and the reward signals, so these are set before the call that uses them. Results are
 * checked twice: on the skin worn in memory, and on the keys read back from the reopened store.
 * Most tests use the small catalogue below, while the last one lets the controller load skins.json
 * from changing content folders.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/storage/Resources.h"
#include "game/core/Events.h"
#include "game/core/Keys.h"
#include "game/core/Signals.h"
#include "game/core/Utils.h"
#include "game/ads/AdManagerFactory.h"
#include "engine/platform/Reachability.h"
#include "tests/game/flow/FakeAdManager.h"
#include "game/data/GameData.h"
#include "game/skins/SkinController.h"
#include "tests/game/data/GameDataFixture.h"

namespace SkinControllerTest {
namespace {

using namespace Halvex::Plink;

// Orange and green both have a "green.bow": their flags must stay apart. Ids:
// cats 0 orange, 1 green, 2 purple, 3 orange green.bow (8), 4 green green.bow (12),
// 5 orange orange.crown (coin); houses 0 classic, 1 brick (8).
constexpr const char* kCatalogue = R"({
  "defaults": {"Orange": "orange", "Green": "green", "Purple": "purple", "House": "classic"},
  "cats": [
    {"name": "orange", "catType": "Orange", "preUnlocked": true},
    {"name": "green", "catType": "Green", "preUnlocked": true},
    {"name": "purple", "catType": "Purple", "preUnlocked": true},
    {"name": "green.bow", "catType": "Orange", "levelUnlock": 8},
    {"name": "green.bow", "catType": "Green", "levelUnlock": 12},
    {"name": "orange.crown", "catType": "Orange", "coin": true}
  ],
  "houses": [
    {"name": "classic", "preUnlocked": true},
    {"name": "brick", "levelUnlock": 8, "houses": ["orange.brick", "green.brick", "purple.brick"]}
  ]
})";

// Holds one world for each test and puts the static hooks back on both sides of it.
class Skins : public GameDataTest::GameDataFile {
protected:
    void SetUp() override {
        GameDataFile::SetUp();
        Engine::Resources::SetRoot(WHISKERBY_CONTENT_DIR);
        world = std::make_unique<Engine::World>();
        // The links are static and may hold lambdas that capture a test's locals, as the one
        // counting the no-ads popup does, so none may survive into another test.
        SkinController::links = {};
    }
    void TearDown() override {
        // The world goes first and takes the controller with it, while the links and the saved
        // data it works on are still in place.
        world.reset();
        SkinController::links = {};
        GameData::SkinIdToProcess = -1;
        GameDataFile::TearDown();
    }

    // Saved keys a test wants the controller to find must be stored before this call, because the
    // slots are settled when it wakes. The world owns the object, so the reference is good only
    // until the world is reset.
    SkinController& Load() {
        // Given its catalogue before it wakes, so the shipped one never loads.
        Engine::GameObject* object = Engine::GameObject::Create("SkinController");
        // A component added to an active object wakes at once, which would leave no moment to hand
        // over the catalogue. The activation further down is what wakes it.
        object->SetActive(false);
        auto* skins = object->AddComponent<SkinController>();
        std::string error;
        std::optional<SkinCatalogue> catalogue = SkinCatalogue::Parse(kCatalogue, &error);
        EXPECT_TRUE(catalogue) << error;
        skins->UseCatalogue(std::move(*catalogue));
        object->SetActive(true);
        return *skins;
    }
    // The fallback -1 means the key was never written, which keeps it apart from a flag stored as
    // 0.
    int Stored(const std::string& key) const { return Reopened()->GetInt(key, -1); }
    std::string StoredText(std::string_view key) const { return Reopened()->GetString(key, "<none>"); }

    std::unique_ptr<Engine::World> world;
};

TEST_F(Skins, AFreshInstallWearsTheDefaultsAndStoresSlotsAndFlags) {
    SkinController& skins = Load();
    EXPECT_EQ(skins.CurrentCatOrangeSkin()->SkinName, "orange");
    EXPECT_EQ(skins.CurrentCatGreenSkin()->SkinName, "green");
    EXPECT_EQ(skins.CurrentCatPurpleSkin()->SkinName, "purple");
    EXPECT_EQ(skins.CurrentHouseSkin()->SkinName, "classic");
    EXPECT_EQ(StoredText(Keys::SkinCatOrangeKey), "orange");
    EXPECT_EQ(StoredText(Keys::SkinCatGreenKey), "green");
    EXPECT_EQ(StoredText(Keys::SkinCatPurpleKey), "purple");
    EXPECT_EQ(StoredText(Keys::SkinHouseKey), "classic");
    // A flag key is the type, the skin name and a suffix run together: "Orange" + "orange" +
    // "IsActived". The type in front is what separates the two skins called green.bow.
    for (const char* key : {"OrangeorangeIsActived", "GreengreenIsActived", "PurplepurpleIsActived", "HouseclassicIsActived"}) {
        EXPECT_EQ(Stored(key), 1) << key;
    }
    EXPECT_EQ(skins.lastUnlockLevelId, 3) << "nothing reached and nothing stored";
}

// Both orange flags are set, and the slot key decides between them: green.bow stays and orange is
// cleared to 0, although orange comes first and is the default. The unknown house falls back to
// classic and its slot key is rewritten, but its own flag keeps the value 1.
TEST_F(Skins, LoadingMendsASlotWithTwoWornSkinsAndLeavesARemovedSkinAlone) {
    store->SetString(Keys::SkinCatOrangeKey, "green.bow");
    store->SetInt("OrangeorangeIsActived", 1);
    store->SetInt("Orangegreen.bowIsActived", 1);
    store->SetString(Keys::SkinHouseKey, "gone");  // no longer in the catalogue
    store->SetInt("HousegoneIsActived", 1);
    store->Flush();
    SkinController& skins = Load();
    EXPECT_EQ(skins.CurrentCatOrangeSkin()->SkinName, "green.bow");
    EXPECT_EQ(Stored("Orangegreen.bowIsActived"), 1);
    EXPECT_EQ(Stored("OrangeorangeIsActived"), 0);
    EXPECT_EQ(skins.CurrentHouseSkin()->SkinName, "classic");
    EXPECT_EQ(StoredText(Keys::SkinHouseKey), "classic");
    EXPECT_EQ(Stored("HousegoneIsActived"), 1);
}

TEST_F(Skins, ActivatingAGreenSkinTouchesOnlyTheGreenSlotThoughOrangeSharesItsName) {
    SkinController& skins = Load();
    GameData::SetSkinCollected("Green", "green.bow", true);
    int activated = 0;
    // The signal is given the address of this local, so the listener has to be removed before the
    // test returns.
    struct Counter {
        int* count;
        void On() { ++*count; }
    } counter{&activated};
    Signals::Get<CatSkinActivedEvent>().AddListener(&counter, &Counter::On);
    GameData::SkinTypeToActive = SkinType::Cat;
    // Id 4 is the green cat's bow and id 3 the orange cat's. The id picks the entry, so the shared
    // name cannot lead to the wrong slot.
    GameData::SkinIdToProcess = 4;
    skins.OnActiveNewSkin();
    Signals::Get<CatSkinActivedEvent>().RemoveListener(&counter, &Counter::On);
    EXPECT_EQ(activated, 1);
    EXPECT_EQ(skins.CurrentCatGreenSkin()->SkinName, "green.bow");
    EXPECT_EQ(skins.CurrentCatOrangeSkin()->SkinName, "orange");
    // The slot key and both flags reach the file together.
    EXPECT_EQ(StoredText(Keys::SkinCatGreenKey), "green.bow");
    EXPECT_EQ(Stored("Greengreen.bowIsActived"), 1);
    EXPECT_EQ(Stored("GreengreenIsActived"), 0);
    EXPECT_EQ(Stored("Orangegreen.bowIsActived"), -1) << "orange's bow was never touched";
    EXPECT_EQ(Stored("OrangeorangeIsActived"), 1);
}

TEST_F(Skins, AClaimGrantsOnlyAnIdInsideItsList) {
    SkinController& skins = Load();
    // The small catalogue has cat ids 0 to 5 and house ids 0 and 1. So -1 lies before both lists,
    // 6 is the first id past the cats, and all three are outside the houses too.
    for (int id : {-1, 6, 99}) {
        GameData::SkinIdToProcess = id;
        skins.ProcessClaimNewCatSkin();
        skins.ProcessClaimNewHouseSkin();
    }
    EXPECT_EQ(skins.CurrentCatOrangeSkin()->SkinName, "orange");
    EXPECT_EQ(skins.CurrentHouseSkin()->SkinName, "classic");
    // The two lists number their entries separately: 1 is brick here, while the same id would be
    // the green cat in the other claim.
    GameData::SkinIdToProcess = 1;
    skins.ProcessClaimNewHouseSkin();
    EXPECT_EQ(skins.CurrentHouseSkin()->SkinName, "brick");
    EXPECT_EQ(Stored("HousebrickIsCollected"), 1);
}

// A test build grants a claim at once through the same reward event the ad would raise.
TEST_F(Skins, ARewardPaysTheClaimItWasShownForAndNothingElse) {
    SkinController& skins = Load();
    // No claim is waiting, so the event must neither change the worn skin nor write a flag, hence
    // the -1 below.
    Signals::Get<OnRewardedAdsClaimCatSkinEvent>().Dispatch();  // a reward nobody asked for
    EXPECT_EQ(skins.CurrentCatOrangeSkin()->SkinName, "orange");
    EXPECT_EQ(Stored("Orangegreen.bowIsCollected"), -1);

    SkinController::links.isTestApp = [] { return true; };
    // In a test build the grant happens inside this call, so no ad manager is needed and the guard
    // is already down when it returns.
    skins.OnClaimNewSkin(SkinType::Cat, 3);
    EXPECT_EQ(skins.CurrentCatOrangeSkin()->SkinName, "green.bow");
    EXPECT_FALSE(skins.isClickReward);

    // While one claim waits for its ad, a second tap redirects nothing, nor
    // does another screen writing the shared skin id.
    SkinController::links.isTestApp = {};
    auto ads = std::make_shared<FlowTest::FakeAdManager>();
    ads->rewardedReady = true;
    Halvex::Ads::AdManagerFactory::SetAdManager(ads);
    // The ad path is set up from three sides: the manager has a rewarded ad ready, the source says
    // one is available, and the network counts as reachable.
    Utils::SetRewardedVideoAvailableSource([] { return true; });
    Engine::Reachability::Force(true);
    skins.OnClaimNewSkin(SkinType::Cat, 4);
    ASSERT_EQ(ads->shownRewarded, std::vector<std::string>{"ClaimCatSkin"});
    skins.OnClaimNewSkin(SkinType::Cat, 0);
    EXPECT_EQ(ads->shownRewarded.size(), 1u);
    // Overwrites the shared id with plain orange while the ad for id 4 is open. The reward still
    // has to grant green's bow, so the controller must go by the claim it remembered and not by
    // this field.
    GameData::SkinIdToProcess = 0;
    Signals::Get<OnRewardedAdsClaimCatSkinEvent>().Dispatch();
    EXPECT_EQ(skins.CurrentCatGreenSkin()->SkinName, "green.bow");
    EXPECT_EQ(Stored("Greengreen.bowIsCollected"), 1);
    Signals::Get<OnRewardedAdsClaimCatSkinEvent>().Dispatch();  // a second reward for the same ad
    // The shared id was last set to 0 by this test, so a reward paid twice from it would have put
    // plain orange back on. Orange still wears the bow it got from the test-build claim.
    EXPECT_EQ(skins.CurrentCatOrangeSkin()->SkinName, "green.bow");
    // These three are process-wide, so they are put back by hand; the fixture's own teardown does
    // not name them.
    Utils::SetRewardedVideoAvailableSource({});
    Halvex::Ads::AdManagerFactory::SetAdManager(nullptr);
    Engine::Reachability::Reset();
}

TEST_F(Skins, WithoutAnAdTheClaimGuardLiftsAfterTwoSeconds) {
    SkinController& skins = Load();
    int noAds = 0;
    SkinController::links.showPopupNoAds = [&noAds] { ++noAds; };
    // No ad has been arranged, so the claim ends in the popup, and the guard stays up to swallow
    // the repeated tap.
    skins.OnClaimNewSkin(SkinType::House, 1);
    EXPECT_EQ(noAds, 1);
    skins.OnClaimNewSkin(SkinType::House, 1);
    EXPECT_EQ(noAds, 1) << "ignored while the guard holds";
    // Just past the two seconds. Only the guard is lifted by then; the house was not granted.
    world->TickSeconds(2.1);
    EXPECT_FALSE(skins.isClickReward);
    EXPECT_EQ(skins.CurrentHouseSkin()->SkinName, "classic");
}

// One level attempt and the unlock it should lead to. A nextId of -1 means there is none, and then
// nextType is not compared.
struct ProgressCase {
    const char* name;
    int last;  // stored "SkinLevelUnlock"
    int reached;
    // Counted from 1, while levelData.Current counts from 0, hence the subtraction in the loop.
    int shown;
    int nextId;
    SkinType nextType;
    // Progress before and after the shown level, over the span from the last unlock to the next.
    // With last 3 and next 8 the span is 5, so level 5 goes from (4 - 3) / 5 = 20 to (5 - 3) / 5 =
    // 40. With last 8 and next 12 the span is 4, so level 9 goes from 0 to 25.
    std::pair<int, int> percent;
};

// Cats: bow 8 (id 3), bow 12 (id 4); house: brick 8 (id 1).
TEST_F(Skins, ProgressTowardTheNextUnlock) {
    // Level 8 unlocks both a cat and the brick house, which makes the tie. A level below the
    // highest one reached shows no progress, even with an unlock still ahead of the stored one.
    const ProgressCase cases[] = {
        {"reached at 8: 4 of 5 levels before, all after", 3, 8, 8, 3, SkinType::Cat, {80, 100}},
        {"a cat wins a tie with a house", 3, 5, 5, 3, SkinType::Cat, {20, 40}},
        {"a replayed older level shows none", 3, 8, 6, -1, SkinType::Cat, {0, 0}},
        {"on the last unlock itself there is none", 8, 8, 8, -1, SkinType::Cat, {0, 0}},
        {"after the tie, the next cat", 8, 9, 9, 4, SkinType::Cat, {0, 25}},
        {"past every unlock", 12, 13, 13, -1, SkinType::Cat, {0, 0}},
    };
    SkinController& skins = Load();
    for (const ProgressCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameData::SetSkinLevelUnlock(c.last);
        GameData::SetUserLevelMax(c.reached);
        GameData::levelData.Current = c.shown - 1;
        // One controller serves all cases, so it has to take up the newly stored last unlock
        // before the level start works out the next one; otherwise the case before would shape the
        // result.
        skins.FindLastUnlockLevelId();
        skins.OnStartLevel();
        // Ids of 0 and below are folded into -1, so the check does not depend on how the absence
        // is expressed. No expected unlock has id 0, since that entry is owned from the start.
        EXPECT_EQ(skins.NextUnlockSkinId() > 0 ? skins.NextUnlockSkinId() : -1, c.nextId);
        if (c.nextId > 0) {
            EXPECT_EQ(skins.NextUnlockSkinType(), c.nextType);
        }
        EXPECT_EQ(skins.NextUnlockPercent(), c.percent);
    }
}

TEST_F(Skins, TheLastUnlockMovesOnlyOntoARealNextUnlock) {
    SkinController& skins = Load();
    // Level 13 lies past the last unlock at 12, so there is no next one to move to. The call must
    // then leave both the field and the stored key at 12.
    GameData::SetUserLevelMax(13);
    GameData::levelData.Current = 12;
    GameData::SetSkinLevelUnlock(12);
    skins.FindLastUnlockLevelId();
    skins.OnStartLevel();
    skins.SetLastUnlockLevelId();
    EXPECT_EQ(skins.lastUnlockLevelId, 12);
    EXPECT_EQ(Stored(std::string(Keys::SkinLastLevelUnlockKey)), 12) << "no sentinel stored";
}

// Each world wakes a skin controller that takes the shipped catalogue as its
// files stand: another content folder, or an edit that breaks it, is seen.
TEST_F(Skins, EachWorldTakesTheCatalogueOfTheContentAsItStands) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "whiskerby-skins-XXXXXX").string();
    const fs::path root = mkdtemp(pattern.data());
    fs::create_directories(root / "skeletons");
    // The catalogue is checked against the skeletons, so a content folder of its own needs them
    // next to skins.json.
    for (const char* name : {"cat", "kitten", "house"}) {
        fs::copy_file(fs::path(WHISKERBY_CONTENT_DIR) / "skeletons" / (std::string(name) + ".json"),
                      root / "skeletons" / (std::string(name) + ".json"));
    }
    // The same name goes into the default and the cat entry, so the two always agree. A name the
    // cat skeleton lacks is then the only thing that can break the catalogue.
    const auto writeCatalogue = [&](const char* orangeSkin) {
        std::ofstream(root / "skins.json", std::ios::trunc)
            << R"({"defaults": {"Orange": ")" << orangeSkin << R"(", "Green": "green", "Purple": "purple", "House": "classic"},
                  "cats": [{"name": ")" << orangeSkin << R"(", "catType": "Orange", "preUnlocked": true},
                           {"name": "green", "catType": "Green", "preUnlocked": true},
                           {"name": "purple", "catType": "Purple", "preUnlocked": true}],
                  "houses": [{"name": "classic", "preUnlocked": true}]})";
    };
    // The old world is dropped before the root changes and the new one is built after it, so no
    // world spans two content folders. The component wakes as soon as it is added and loads the
    // catalogue by itself. The returned pointer lasts until the next call.
    const auto wake = [&](const fs::path& content) {
        world.reset();
        Engine::Resources::SetRoot(content);
        world = std::make_unique<Engine::World>();
        Engine::GameObject::Create("SkinController")->AddComponent<SkinController>();
        return SkinController::instance.Get();
    };
    struct Case {
        const char* content;
        const char* orangeSkin;  // null: the shipped content
        size_t catSkins;
        bool plain;  // a broken catalogue leaves the plain skins, said on stderr
    };
    const size_t shipped = wake(WHISKERBY_CONTENT_DIR)->CatSkinData().ListCatSkin.size();
    // The written catalogues and the plain fallback both hold 3 cat skins, so the shipped one must
    // hold more for the counts to tell them apart.
    ASSERT_GT(shipped, 3u);
    // Neighbouring cases differ in folder or text, so a catalogue carried over from the world
    // before would show up. The mended text equals that of the first case and follows the broken
    // one, which must leave no trace.
    const Case cases[] = {
        {"a folder of its own", "orange", 3, false},
        {"the shipped content again", nullptr, shipped, false},
        {"its catalogue naming a skin the cat lacks", "no.such.skin", 3, true},
        {"its catalogue mended", "orange", 3, false},
        {"the shipped content at last", nullptr, shipped, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        if (c.orangeSkin) writeCatalogue(c.orangeSkin);
        // The complaint is printed while the controller wakes, so the capture has to begin before
        // that and end right after it.
        testing::internal::CaptureStderr();
        SkinController* skins = wake(c.orangeSkin ? root : fs::path(WHISKERBY_CONTENT_DIR));
        const std::string said = testing::internal::GetCapturedStderr();
        ASSERT_NE(skins, nullptr);
        EXPECT_EQ(skins->CatSkinData().ListCatSkin.size(), c.catSkins);
        EXPECT_EQ(said.find("keep their plain skins") != std::string::npos, c.plain) << said;
        // For the broken catalogue the name in the file is ignored and plain orange is expected.
        // With the shipped content there is no name to compare, and orange is again the default.
        EXPECT_EQ(skins->CurrentCatOrangeSkin()->SkinName, c.plain ? "orange" : (c.orangeSkin ? c.orangeSkin : "orange"));
        ASSERT_NE(skins->CurrentCatOrangeSkin()->Thumbnail, nullptr);
    }
    world.reset();
    world = std::make_unique<Engine::World>();
    // The root moves back to the shipped content before the temporary folder is deleted, so it
    // does not point at a folder that is gone.
    Engine::Resources::SetRoot(WHISKERBY_CONTENT_DIR);
    fs::remove_all(root);
}

}  // namespace
}  // namespace SkinControllerTest
