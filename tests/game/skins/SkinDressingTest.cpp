/*
 * Plays the game from its loading scene into a level, then changes a cat skin and a house skin and
 * checks that the running level and the lobby cat follow without a new load. The fixture sets up
 * the process-wide services and an in-memory store, and ticks the world until a level is in play.
 * The test then works through the SkinController singleton, handing it each skin through static
 * GameData fields that must be set before the call. Those statics outlive a test, so teardown
 * drops the world and resets them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/Trace.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Resources.h"
#include "game/ads/AdManagerFactory.h"
#include "game/core/Const.h"
#include "game/data/GameData.h"
#include "game/flow/GamePlayController.h"
#include "game/flow/GamePlayScene.h"
#include "game/flow/GameScenes.h"
#include "game/flow/Menu.h"
#include "game/flow/MenuScreen.h"
#include "game/level/ItemCat.h"
#include "game/level/ItemHouse.h"
#include "game/level/ItemKitten.h"
#include "game/level/LevelController.h"
#include "game/skins/SkinController.h"
#include "game/ui/UISkeletonGraphic.h"

namespace SkinDressingTest {
namespace {

using namespace Halvex::Plink;

// The player's game from the loading scene on, a new player in level 1.
class Dressing : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Resources::SetRoot(WHISKERBY_CONTENT_DIR);
        Engine::Trace::OpenInMemory();
        Engine::Reachability::Force(true);
        Halvex::Ads::AdManagerFactory::SetAdManager(nullptr);
        GamePlayScene::ClearScreens();
        GamePlayScene::AddScreen(&MenuScreen::AddToScene);
        // GameData is only handed a reference, while the fixture keeps the ownership; that is why
        // TearDown resets GameData before it frees the store.
        store = std::make_unique<Engine::KeyValueStore>(std::filesystem::path(Engine::KeyValueStore::kMemory));
        GameData::Reset();
        GameData::UseStore(*store);
        world = std::make_unique<Engine::World>();
        RegisterGameScenes(world->scenes());
        ASSERT_TRUE(world->scenes().LoadSceneAsync(Const::SceneLoading));
        // Loading spans many frames. If no level is in play after 30 simulated seconds, the set-up
        // fails here instead of looping forever.
        ASSERT_TRUE(RunUntil([] { return Level() && GameData::IsPlaying; }));
        world->TickSeconds(1.0);  // the level's objects have started
    }
    void TearDown() override {
        // The world goes first, so its objects are destroyed while the game data and the store
        // still exist.
        world.reset();
        GamePlayScene::ClearScreens();
        GameData::Reset();
        store.reset();
        Engine::Reachability::Reset();
        Engine::Trace::Close();
        Engine::Trace::Clear();
    }

    // Tests the condition before ticking, so one that already holds costs no frame. The limit is
    // world time, not wall time: a call made at 2.0 s with the default gives up at the first check
    // later than 32.0 s.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds = 30.0) {
        const double end = world->time().time + maxSeconds;
        while (!done()) {
            if (world->time().time > end) return false;
            world->TickFrames(1);
        }
        return true;
    }
    // Null until the flow controller exists, so it can be polled from the first frame; the tests
    // below dereference it only after SetUp has seen a level.
    static LevelController* Level() {
        GamePlayController* flow = GamePlayController::instance.Get();
        return flow ? flow->CurrentLevel() : nullptr;
    }
    // The skin every cat and kitten of `type` in the level wears; "" when they differ or there is none.
    static std::string Worn(CatType type) {
        std::string worn;
        bool any = false, same = true;
        // Once `same` is false it stays false, although `worn` goes on following the latest name:
        // "orange", "orange.tabby", "orange.tabby" still ends as "".
        auto note = [&](CatType of, Engine::GameObject& object) {
            if (of != type) return;
            const std::string name(object.GetComponent<Engine::SkeletonAnimation>()->Skeleton().skinName());
            same = same && (!any || name == worn);
            worn = name;
            any = true;
        };
        for (ItemCat* cat : Level()->gameObject().GetComponentsInChildren<ItemCat>()) note(cat->catType, cat->gameObject());
        for (ItemKitten* kitten : Level()->gameObject().GetComponentsInChildren<ItemKitten>()) {
            note(kitten->catType, kitten->gameObject());
        }
        return any && same ? worn : std::string();
    }

    std::unique_ptr<Engine::KeyValueStore> store;
    std::unique_ptr<Engine::World> world;
};

TEST_F(Dressing, ALevelWearsTheSlotsAndAnActivationRedressesItAtOnce) {
    SkinController* skins = SkinController::instance.Get();
    ASSERT_NE(skins, nullptr);
    EXPECT_EQ(Worn(CatType::Orange), "orange");
    ItemHouse* house = Level()->gameObject().GetComponentsInChildren<ItemHouse>().front();
    // Kept from before any change, as the picture the plain house must return to at the end.
    const auto authored = house->spriteHouse->sprite;

    const int tabby = 3, brick = 1;  // ids in the shipped catalogue
    ASSERT_EQ(skins->CatSkinData().At(tabby)->SkinName, "orange.tabby");
    GameData::SkinIdToProcess = tabby;
    skins->ProcessClaimNewCatSkin();
    EXPECT_EQ(Worn(CatType::Orange), "orange.tabby") << "cats and kittens of the level";
    EXPECT_EQ(Menu::instance->catOrange->Skeleton().skinName(), "orange.tabby") << "the lobby cat";

    GameData::SkinIdToProcess = brick;
    skins->ProcessClaimNewHouseSkin();
    EXPECT_NE(house->spriteHouse->sprite, authored);
    // Being different from the authored picture is not enough; it must be the one the controller
    // gives for this house's own type.
    EXPECT_EQ(house->spriteHouse->sprite, SkinController::HouseSpriteFor(house->houseType));

    // Back to the plain house: the level's own picture again.
    GameData::SkinTypeToActive = SkinType::House;
    // The claims above have one method for cats and one for houses, but OnActiveNewSkin serves
    // through a type field, so type and id are both set first.
    GameData::SkinIdToProcess = 0;
    skins->OnActiveNewSkin();
    EXPECT_EQ(house->spriteHouse->sprite, authored);
}

}  // namespace
}  // namespace SkinDressingTest
