/*
 * Checks how a child's local placement combines with its parent's, with one fixed parent that is
 * moved, turned and scaled so that a wrong order of steps gives a different result. Each test
 * attaches the child itself, because whether its world placement is kept is part of what is
 * tested. The last tests cover lookup by path, cycles and sibling order.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace Engine;

namespace {

void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TransformTest : public ::testing::Test {
protected:
    World world;
    // Initialized after world, which must exist before an object can be created. The references
    // stay good while the world keeps the objects.
    Transform& parent = GameObject::Create("parent")->transform();
    Transform& child = GameObject::Create("child")->transform();

    void SetUp() override {
        parent.SetLocalPosition({10, 0, 0});
        parent.SetLocalEulerAngles({0, 0, 90});
        parent.SetLocalScale({2, 2, 1});
        child.SetLocalPosition({1, 0, 0});
    }
};

TEST_F(TransformTest, ChildPlacementComposesScaleThenRotationThenPosition) {
    child.SetParent(&parent, false);
    // Scaling (1, 0, 0) by 2 gives (2, 0, 0), turning it by 90 degrees gives (0, 2, 0), and adding
    // the parent's position gives (10, 2, 0).
    ExpectNear(child.position(), {10, 2, 0});
    ExpectNear(child.eulerAngles(), {0, 0, 90});
    ExpectNear(child.lossyScale(), {2, 2, 1});
    ExpectNear(parent.InverseTransformPoint(child.position()), child.localPosition());
}

TEST_F(TransformTest, ReparentingKeepsOrResetsWorldPlacement) {
    // With true, the world placement stays put and the local values are worked out again to cancel
    // the parent's turn and scale. With false, the local values stay and the child jumps, as the
    // end of this test shows.
    child.SetParent(&parent, true);
    ExpectNear(child.position(), {1, 0, 0});
    ExpectNear(child.lossyScale(), {1, 1, 1});
    ExpectNear(child.eulerAngles(), {0, 0, 0});

    child.SetParent(nullptr, true);
    ExpectNear(child.localPosition(), {1, 0, 0});
    child.SetParent(&parent, false);
    ExpectNear(child.localPosition(), {1, 0, 0});
    ExpectNear(child.position(), {10, 2, 0});
}

TEST_F(TransformTest, SettingWorldPositionUnderAParentRoundTrips) {
    child.SetParent(&parent, false);
    // The local position must become (2, 3.5, 0): subtracting the parent's gives (-7, 4), turning
    // back gives (4, 7), and halving undoes the scale.
    child.SetPosition({3, 4, 0});
    ExpectNear(child.position(), {3, 4, 0});
}

TEST_F(TransformTest, FindWalksNamePathsAndRefusesCycles) {
    child.SetParent(&parent, false);
    GameObject::Create("leaf", &child);
    EXPECT_EQ(parent.Find("child/leaf"), child.Find("leaf"));
    EXPECT_EQ(parent.Find("child/nope"), nullptr);
    parent.SetParent(&child);  // would make a cycle: ignored
    EXPECT_EQ(parent.parent(), nullptr);
}

TEST_F(TransformTest, SiblingOrderCanBeChanged) {
    Transform& a = GameObject::Create("a", &parent)->transform();
    Transform& b = GameObject::Create("b", &parent)->transform();
    a.SetAsLastSibling();
    // The order was a, b. Moving a to the end shifts b down to index 0.
    EXPECT_EQ(&parent.GetChild(0), &b);
    EXPECT_EQ(a.GetSiblingIndex(), 1u);
}

}  // namespace
