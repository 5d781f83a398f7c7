/*
 * Checks the order in which RenderSystem lists renderers, back to front, so a later name is drawn
 * over an earlier one. Each test builds a small hierarchy with Add and Group and compares the
 * names from Order with the expected list. Taken together, the cases rank the sorting layer first,
 * then the order within it, then depth, then place in the hierarchy, with a SortingGroup sorting
 * its subtree as one unit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"

using namespace Engine;

namespace {

class SortingTest : public ::testing::Test {
protected:
    // Returns the renderer so that a test can go on to move, disable or nest under what it added.
    // Without a parent the object is a root, and without a layer it goes on "Default".
    SpriteRenderer* Add(const std::string& name, int order, Transform* parent = nullptr,
                        const std::string& layer = "Default") {
        GameObject* go = GameObject::Create(name, parent);
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sortingOrder = order;
        r->sortingLayerName = layer;
        return r;
    }
    GameObject* Group(const std::string& name, int order, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->AddComponent<SortingGroup>()->sortingOrder = order;
        return go;
    }
    // Sorts afresh on each call, so a test can change the scene and ask again.
    std::vector<std::string> Order() {
        std::vector<std::string> names;
        for (Renderer* r : world.System<RenderSystem>().SortedRenderers(world)) names.push_back(r->gameObject().name());
        return names;
    }

    // The test framework builds a new fixture for each test, so no objects or layers carry over
    // from one to the next.
    World world;
};

TEST_F(SortingTest, LayerBeatsOrderAndOrderBeatsHierarchy) {
    // Added after "Default", this layer draws above it, which puts "popup" last in spite of its
    // order of -50 against 1000.
    world.System<RenderSystem>().sortingLayers().Add("Popup");
    Add("popup", -50, nullptr, "Popup");
    Add("high", 1000);
    Add("low", -3);
    Add("zeroA", 0);
    Add("zeroB", 0);
    EXPECT_EQ(Order(), (std::vector<std::string>{"low", "zeroA", "zeroB", "high", "popup"}));
}

TEST_F(SortingTest, TiesFallToDepthThenDepthFirstHierarchyOrder) {
    Transform& parent = Add("parent", 0)->transform();
    Transform& child = Add("child", 0, &parent)->transform();
    Add("grandchild", 0, &child);
    Add("sibling", 0, &parent);
    // With equal orders the greater z counts as farther away and is drawn first, although this
    // object was created last.
    Add("far", 0)->transform().SetPosition({0.0f, 0.0f, 5.0f});
    EXPECT_EQ(Order(), (std::vector<std::string>{"far", "parent", "child", "grandchild", "sibling"}));
}

TEST_F(SortingTest, SortingGroupPullsItsSubtreeTogetherAtItsOwnOrder) {
    Add("before", 3);
    GameObject* group = Group("group", 5);
    // Orders of -100 and 100 count only within the group. Seen from outside, both children stand
    // at the group's 5, between 3 and 7.
    Add("groupBack", -100, &group->transform());
    Add("groupFront", 100, &group->transform());
    Add("after", 7);
    EXPECT_EQ(Order(), (std::vector<std::string>{"before", "groupBack", "groupFront", "after"}));

    // With the group off, the children compete by their own orders: -100, 3, 7, 100.
    group->GetComponent<SortingGroup>()->SetEnabled(false);
    EXPECT_EQ(Order(), (std::vector<std::string>{"groupBack", "before", "after", "groupFront"}))
        << "a disabled group no longer binds its children";
}

TEST_F(SortingTest, NestedGroupsSortInsideTheirParentGroup) {
    GameObject* outer = Group("outer", 1);
    Add("outerOwn", 0, &outer->transform());
    // The inner group enters the outer one as a single item at -1, ahead of "outerOwn" at 0. The
    // orders 10 and 50 inside it are compared with each other alone, so they do not pass "outside"
    // at 2.
    GameObject* inner = Group("inner", -1, &outer->transform());
    Add("innerA", 50, &inner->transform());
    Add("innerB", 10, &inner->transform());
    Add("outside", 2);
    EXPECT_EQ(Order(), (std::vector<std::string>{"innerB", "innerA", "outerOwn", "outside"}));
}

TEST_F(SortingTest, InactiveObjectsAndDisabledRenderersAreLeftOut) {
    Add("shown", 0);
    Add("hiddenObject", 0)->gameObject().SetActive(false);
    Add("disabledRenderer", 0)->SetEnabled(false);
    GameObject* off = Group("offGroup", 0);
    Add("underInactive", 0, &off->transform());
    // The child stays active and enabled itself; an inactive parent is enough to leave it out.
    off->SetActive(false);
    EXPECT_EQ(Order(), (std::vector<std::string>{"shown"}));
}

TEST_F(SortingTest, UnknownLayerDrawsOnDefault) {
    SortingLayers& layers = world.System<RenderSystem>().sortingLayers();
    layers.SetLayers({"Background", "Default", "Popup"});
    Add("popup", 0, nullptr, "Popup");
    // The misspelt layer falls back to "Default", where order 1 puts it just after "default" at 0.
    // The -1 that ValueOf gives for it is not used as a position, or it would come before
    // "background".
    Add("typo", 1, nullptr, "Popop");
    Add("background", 99, nullptr, "Background");
    Add("default", 0);
    EXPECT_EQ(Order(), (std::vector<std::string>{"background", "default", "typo", "popup"}));
    EXPECT_EQ(layers.ValueOf("Popop"), -1);
    EXPECT_EQ(layers.NameOf(0), "Background");
}

}  // namespace
