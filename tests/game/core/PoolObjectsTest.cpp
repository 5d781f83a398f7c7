/*
 * Checks a pool that copies a template object and hands out the first copy whose own active flag
 * is off. The pool builds its copies when it wakes, and Get adds one more when none is free.
 * Callers take and return an item by switching its active flag, so the pool needs no call for a
 * return. The fixture supplies an inactive template whose Line has width 7.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/PoolObjects.h"

using Engine::Component;
using Engine::GameObject;
using Engine::Vec3;
using Engine::World;
using Halvex::Common::PoolObjects;

namespace {

class Line final : public Component {
public:
    int width = 0;
    std::unique_ptr<Component> Clone() const override { return CloneAs<Line>(); }
};

// Is not a Line, so a copy of an object that holds only this offers nothing for the pool to hand
// out.
class NotCloned final : public Component {};

class LinePool final : public PoolObjects<Line> {
public:
    using PoolObjects::AddNewItem;
};

class PoolObjectsTest : public ::testing::Test {
protected:
    // Declared first, so that a world exists when the initialiser of templateObject creates an
    // object.
    World world;
    GameObject* templateObject = GameObject::Create("LineTemplate");

    PoolObjectsTest() {
        templateObject->AddComponent<Line>()->width = 7;
        templateObject->SetActive(false);
    }

    // Editor fields are set before the pool wakes, as a loaded scene does.
    LinePool* MakePool(int size, Vec3 scale = Vec3::One(), GameObject* source = nullptr) {
        GameObject* object = GameObject::Create("LinePool");
        // Holds the pool back until SetActive(true) below; on an active object AddComponent would
        // wake it before its template and size are set.
        object->SetActive(false);
        auto* pool = object->AddComponent<LinePool>();
        pool->templateObject = source ? source : templateObject;
        pool->size = size;
        pool->localScale = scale;
        object->SetActive(true);
        return pool;
    }

    // Takes an item and puts it in use, as callers of Get do.
    static Line* Use(LinePool* pool) {
        Line* line = pool->Get();
        // Get leaves the item inactive, so without this line the next Get would return the same
        // one.
        line->gameObject().SetActive(true);
        return line;
    }
};

}  // namespace

TEST_F(PoolObjectsTest, WakingBuildsSizeInactiveCopiesUnderThePool) {
    LinePool* pool = MakePool(3, Vec3{0.5f, 2.0f, 1.0f});
    ASSERT_EQ(pool->Items().size(), 3u);
    EXPECT_EQ(pool->transform().childCount(), 3u);
    for (const auto& item : pool->Items()) {
        ASSERT_TRUE(item);
        EXPECT_NE(item->gameObject().GetComponent<Line>(), templateObject->GetComponent<Line>());
        EXPECT_EQ(item->width, 7) << "a copy of the template's component";
        EXPECT_FALSE(item->gameObject().activeSelf());
        EXPECT_EQ(item->transform().parent(), &pool->transform());
        EXPECT_EQ(item->transform().localScale(), (Vec3{0.5f, 2.0f, 1.0f}));
    }
}

TEST_F(PoolObjectsTest, GetHandsOutTheFirstFreeItemAndDoesNotActivateIt) {
    LinePool* pool = MakePool(2);
    Line* first = pool->Get();
    EXPECT_EQ(first, pool->Items()[0].Get());
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_EQ(pool->Get(), first) << "still free until the caller activates it";
}

TEST_F(PoolObjectsTest, AnEmptyPoolCreatesItsFirstItemOnGet) {
    // A negative size acts like zero: waking builds nothing, and Get still makes an item.
    for (int size : {0, -3}) {
        SCOPED_TRACE(size);
        LinePool* pool = MakePool(size);
        EXPECT_TRUE(pool->Items().empty());
        Line* line = pool->Get();
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(pool->Items().size(), 1u);
    }
}

TEST_F(PoolObjectsTest, APoolInUseGrowsByOneItemPerGet) {
    LinePool* pool = MakePool(2);
    std::vector<Line*> inUse;
    for (int i = 0; i < 5; ++i) inUse.push_back(Use(pool));
    EXPECT_EQ(pool->Items().size(), 5u);
    // New items go to the end of the list, so the order of taking equals the order in Items: two
    // from waking, then three added by Get.
    for (size_t i = 0; i < inUse.size(); ++i) EXPECT_EQ(inUse[i], pool->Items()[i].Get());
}

TEST_F(PoolObjectsTest, AReturnedItemIsHandedOutBeforeAnyNewerOne) {
    LinePool* pool = MakePool(0);
    Line* a = Use(pool);
    Line* b = Use(pool);
    Line* c = Use(pool);
    // c is returned before b, yet b comes out first, because the search goes by place in the list
    // and not by time of return.
    c->gameObject().SetActive(false);
    b->gameObject().SetActive(false);
    EXPECT_EQ(Use(pool), b);
    EXPECT_EQ(Use(pool), c);
    a->gameObject().SetActive(false);
    EXPECT_EQ(pool->Get(), a);
    EXPECT_EQ(pool->Items().size(), 3u);
}

TEST_F(PoolObjectsTest, AnItemIsFreeByItsOwnActiveFlagNotItsParents) {
    LinePool* pool = MakePool(1);
    Line* line = Use(pool);
    pool->gameObject().SetActive(false);  // every item inactive in hierarchy, still in use
    EXPECT_NE(pool->Get(), line);
    EXPECT_EQ(pool->Items().size(), 2u);
}

TEST_F(PoolObjectsTest, AnItemDestroyedByItsUserIsSkipped) {
    LinePool* pool = MakePool(2);
    Line* first = pool->Get();
    // The item is inactive and so looks free; Get must also notice that its object is about to go.
    GameObject::Destroy(&first->gameObject());
    EXPECT_EQ(pool->Get(), pool->Items()[1].Get()) << "pending destruction already counts";
    world.TickFrames(1);
    // The dead item keeps its place as an empty reference, so index 1 still names the second item.
    EXPECT_FALSE(pool->Items()[0]);
    EXPECT_EQ(pool->Get(), pool->Items()[1].Get());
}

TEST_F(PoolObjectsTest, ABrokenTemplateGivesNoItemAndNoCrash) {
    Engine::Log::SetEnabled(false);
    GameObject* wrong = GameObject::Create("Wrong");
    wrong->AddComponent<NotCloned>();
    // MakePool replaces a null source with the fixture's template, so the template is cleared
    // afterwards. Size 0 keeps waking from making copies before that.
    LinePool* withoutTemplate = MakePool(0);
    withoutTemplate->templateObject = nullptr;
    LinePool* withWrongTemplate = MakePool(2, Vec3::One(), wrong);

    EXPECT_EQ(withoutTemplate->Get(), nullptr);
    EXPECT_EQ(withWrongTemplate->Get(), nullptr);
    EXPECT_TRUE(withWrongTemplate->Items().empty());
    // Destruction takes effect with the frame, so the children are counted after it.
    world.TickFrames(1);
    EXPECT_EQ(withWrongTemplate->transform().childCount(), 0u) << "copies without a Line are not kept";
}
