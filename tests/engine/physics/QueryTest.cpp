/*
 * Checks the point and ray queries of Physics2D against colliders of several shapes, placed
 * through transforms, parents and activation. The tests build objects, query, change something and
 * query again without running a step in between, so a query has to see changes to transforms,
 * activity and pending destruction at once. Probe points lie close to the edges, which makes a
 * wrong offset, scale or rotation flip the answer. The ray tests share a scene with a coin in
 * front of a wall.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace Engine;

namespace {

class QueryTest : public ::testing::Test, protected PhysicsTest::PhysicsFixture {
protected:
    // Keeps the order in which OverlapPointAll reports, since the tests compare that order and not
    // just the set of names.
    std::vector<std::string> NamesAt(Vec2 point) {
        std::vector<std::string> names;
        for (Collider2D* c : physics().OverlapPointAll(point)) names.push_back(c->gameObject().name());
        return names;
    }
    bool Hit(Vec2 point) { return physics().OverlapPoint(point) != nullptr; }

    const std::vector<Vec2> kLShape{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
};

TEST_F(QueryTest, PointQueryReportsEveryActiveColliderThereOldestFirst) {
    GameObject* first = Box("first", {0.0f, 0.0f}, {2.0f, 2.0f});
    GameObject* parent = GameObject::Create("parent");  // hierarchy order is not the order
    GameObject* third = GameObject::Create("third", &parent->transform());
    GameObject* second = GameObject::Create("second");
    second->AddComponent<CircleCollider2D>();
    // Added after the circle although its object was created earlier, so the expected order
    // "second", "third" shows that the age of the collider counts, not that of the object.
    third->AddComponent<PolygonCollider2D>();
    Box("far", {5.0f, 0.0f});
    Box("off", {0.0f, 0.0f})->SetActive(false);

    EXPECT_EQ(NamesAt({0.1f, 0.1f}), (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(physics().OverlapPoint({0.1f, 0.1f})->gameObject().name(), "first");
    // Re-enabling keeps a collider's place: the order is creation, not enabling.
    first->SetActive(false);
    EXPECT_EQ(NamesAt({0.1f, 0.1f}), (std::vector<std::string>{"second", "third"}));
    first->SetActive(true);
    EXPECT_EQ(NamesAt({0.1f, 0.1f}), (std::vector<std::string>{"first", "second", "third"}));
    // The first box covers -1 to 1 on both axes, so this corner point is in it but beyond the
    // default circle and polygon.
    EXPECT_EQ(NamesAt({0.9f, 0.9f}), (std::vector<std::string>{"first"}));
    EXPECT_EQ(NamesAt({3.0f, 0.0f}), std::vector<std::string>{});
    EXPECT_EQ(NamesAt({std::nanf(""), 0.0f}), std::vector<std::string>{});
    // A deferred Destroy hides the collider at once.
    GameObject::Destroy(parent);
    // Only the parent was destroyed, yet "third" goes with it because it is a child.
    EXPECT_EQ(NamesAt({0.1f, 0.1f}), (std::vector<std::string>{"first", "second"}));
}

// Each case pairs a point just inside the expected shape with one that would be hit if the
// transform or outline were handled wrongly.
TEST_F(QueryTest, ShapesCoverWhatTheirTransformSays) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> build;
        Vec2 inside;
        Vec2 outside;
    };
    // A lambda's plain capture can name a local variable but not a member, hence the local copy.
    const std::vector<Vec2> lShape = kLShape;
    // Turned a quarter, the 2 by 0.2 box is 2 tall, so (0, 0.9) is in and (0.9, 0) is out.
    // Mirroring takes the offset from 1 to -1. The circle's radius becomes 1 * max(2, 1) = 2,
    // which holds (0, 1.9) although the y scale is 1, but not (1.5, 1.5) at distance 2.12. For the
    // L, (1.5, 1.5) lies in the notch that a convex hull would partly fill.
    const Case cases[] = {
        {"box with offset", [](GameObject& g) { g.AddComponent<BoxCollider2D>()->offset = {2.0f, 0.0f}; },
         {2.4f, 0.4f}, {0.0f, 0.0f}},
        {"box turned a quarter",
         [](GameObject& g) {
             g.AddComponent<BoxCollider2D>()->size = {2.0f, 0.2f};
             g.transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
         },
         {0.0f, 0.9f}, {0.9f, 0.0f}},
        {"mirrored box",
         [](GameObject& g) {
             g.AddComponent<BoxCollider2D>()->offset = {1.0f, 0.0f};
             g.transform().SetLocalScale({-1.0f, 1.0f, 1.0f});
         },
         {-1.0f, 0.0f}, {1.0f, 0.0f}},
        {"circle takes the larger scale",
         [](GameObject& g) {
             g.AddComponent<CircleCollider2D>()->radius = 1.0f;
             g.transform().SetLocalScale({2.0f, 1.0f, 1.0f});
         },
         {0.0f, 1.9f}, {1.5f, 1.5f}},
        {"concave polygon, inner corner",
         [lShape](GameObject& g) { g.AddComponent<PolygonCollider2D>()->points = lShape; },
         {1.5f, 0.5f}, {1.5f, 1.5f}},
        {"concave polygon, upper arm",
         [lShape](GameObject& g) { g.AddComponent<PolygonCollider2D>()->points = lShape; },
         {0.5f, 1.9f}, {1.1f, 1.9f}},
        {"polygon of twelve points",
         [](GameObject& g) {
             std::vector<Vec2> ring;
             for (int i = 0; i < 12; ++i) ring.push_back({std::cos(i * 0.5236f), std::sin(i * 0.5236f)});
             g.AddComponent<PolygonCollider2D>()->points = ring;
         },
         {0.0f, -0.95f}, {0.8f, 0.8f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* g = GameObject::Create(c.name);
        c.build(*g);
        EXPECT_TRUE(Hit(c.inside));
        EXPECT_FALSE(Hit(c.outside));
        // Every case is built around the origin, so an earlier shape left on would spoil later
        // outside points: the circle of radius 2 contains (0.8, 0.8).
        g->SetActive(false);
    }
}

TEST_F(QueryTest, ChildColliderFollowsItsParentMovedScaledAndTurned) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetLocalPosition({10.0f, 0.0f, 0.0f});
    Box("child", {1.0f, 0.0f}, {1.0f, 1.0f}, true, &parent->transform());
    EXPECT_TRUE(Hit({11.0f, 0.0f}));

    parent->transform().SetLocalPosition({20.0f, 0.0f, 0.0f});
    EXPECT_FALSE(Hit({11.0f, 0.0f}));
    EXPECT_TRUE(Hit({21.0f, 0.0f}));

    // The child's local offset of 1 is scaled too, so its centre goes from 21 to 20 + 3 = 23 and
    // the box spans 21.5 to 24.5 in x.
    parent->transform().SetLocalScale({3.0f, 3.0f, 1.0f});  // centre (23, 0), half size 1.5
    EXPECT_TRUE(Hit({24.3f, 0.0f}));
    EXPECT_FALSE(Hit({24.7f, 0.0f}));
    EXPECT_FALSE(Hit({21.4f, 0.0f}));

    // The offset (3, 0) turns into (0, 3) about the parent, so the box spans 1.5 to 4.5 in y.
    parent->transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});  // centre (20, 3)
    EXPECT_TRUE(Hit({20.0f, 4.4f}));
    EXPECT_FALSE(Hit({23.0f, 0.0f}));
}

// Its own values unchanged, a collider still moves when it changes parent
// or a grandparent moves.
TEST_F(QueryTest, ColliderFollowsANewParentAndAGrandparent) {
    GameObject* grand = GameObject::Create("grand");
    GameObject* parent = GameObject::Create("parent", &grand->transform());
    parent->transform().SetLocalPosition({10.0f, 0.0f, 0.0f});
    GameObject* box = Box("box", {1.0f, 0.0f}, {1.0f, 1.0f});
    EXPECT_TRUE(Hit({1.0f, 0.0f}));

    // With false the local position (1, 0) is kept rather than the world position, so the box
    // lands at 10 + 1 = 11.
    box->transform().SetParent(&parent->transform(), false);
    EXPECT_TRUE(Hit({11.0f, 0.0f}));
    EXPECT_FALSE(Hit({1.0f, 0.0f}));

    grand->transform().SetLocalPosition({0.0f, 5.0f, 0.0f});
    EXPECT_TRUE(Hit({11.0f, 5.0f}));
    EXPECT_FALSE(Hit({11.0f, 0.0f}));
}

class RaycastTest : public QueryTest {
protected:
    // The wall's faces are at x = 4.5 and 5.5, and it reaches from -5 to 5 in y. The coin sits in
    // front of it, so an unfiltered ray along the x axis meets the coin first.
    void SetUp() override {
        Box("wall", {5.0f, 0.0f}, {1.0f, 10.0f})->SetTag("Wall");
        GameObject* coin = GameObject::Create("coin");
        coin->SetTag("Coin");
        coin->transform().SetLocalPosition({2.0f, 0.0f, 0.0f});
        coin->AddComponent<CircleCollider2D>()->isTrigger = true;
    }
};

TEST_F(RaycastTest, FirstHitIsTheNearestColliderOnTheRay) {
    RaycastHit2D hit = physics().Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name(), "coin") << "sensors are hit too";
    EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);

    // Past the coin by tag, or by a filter: the wall's face at x = 4.5.
    auto notCoin = [](const Collider2D& c) { return !c.gameObject().CompareTag("Coin"); };
    // The direction of length 2 must give the same distance as the unit one, so distances are in
    // world units and not in multiples of the direction. The fraction is relative to the ray's
    // length: 4.5 / 10 = 0.45.
    for (RaycastHit2D wall : {physics().Raycast({0.0f, 0.0f}, {2.0f, 0.0f}, 10.0f, "Wall"),
                              physics().Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 10.0f, notCoin)}) {
        ASSERT_TRUE(wall);
        EXPECT_EQ(wall.collider->gameObject().name(), "wall");
        EXPECT_NEAR(wall.point.x, 4.5f, 1e-4f);
        EXPECT_NEAR(wall.point.y, 0.0f, 1e-4f);
        EXPECT_NEAR(wall.normal.x, -1.0f, 1e-4f);
        EXPECT_NEAR(wall.distance, 4.5f, 1e-4f);
        EXPECT_NEAR(wall.fraction, 0.45f, 1e-4f);
    }
    EXPECT_FALSE(physics().Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 4.4f, "Wall")) << "the wall lies beyond the ray";
    EXPECT_FALSE(physics().Raycast({0.0f, 3.0f}, {-1.0f, 0.0f}, 10.0f)) << "nothing that way";
}

TEST_F(RaycastTest, RayStartingInsideAColliderDoesNotHitIt) {
    // The ray runs from x = 5 to 8 and leaves through the face at 5.5; going out through a face is
    // not a hit.
    EXPECT_FALSE(physics().Raycast({5.0f, 0.0f}, {1.0f, 0.0f}, 3.0f));
    GameObject* l = GameObject::Create("l");
    l->transform().SetLocalPosition({0.0f, 20.0f, 0.0f});
    l->AddComponent<PolygonCollider2D>()->points = kLShape;
    // From inside the split polygon, across the seams between its pieces.
    EXPECT_FALSE(physics().Raycast({0.2f, 20.2f}, {1.0f, 1.0f}, 1.2f));
    // At y = 20.5 the ray crosses the lower arm of the L, whose right side is at x = 2, so the
    // polygon can still be hit from outside.
    RaycastHit2D fromOutside = physics().Raycast({3.0f, 20.5f}, {-1.0f, 0.0f}, 5.0f);
    ASSERT_TRUE(fromOutside);
    EXPECT_NEAR(fromOutside.point.x, 2.0f, 1e-4f);
}

TEST_F(RaycastTest, DegenerateRaysHitNothingAndInactiveCollidersAreNeverHit) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        Vec2 origin;
        Vec2 direction;
        float distance;
    };
    // In the last case the length is positive but lost to rounding: floats near 1.0e7 are 1 apart,
    // so adding 1.0e-6 leaves the end on the start.
    for (Case c : {Case{"zero direction", {0, 0}, {0, 0}, 10.0f}, Case{"zero length", {0, 0}, {1, 0}, 0.0f},
                   Case{"negative length", {0, 0}, {1, 0}, -5.0f}, Case{"not a number", {nan, 0}, {1, 0}, 10.0f},
                   Case{"no length far out", {1.0e7f, 0}, {1, 0}, 1.0e-6f}}) {
        EXPECT_FALSE(physics().Raycast(c.origin, c.direction, c.distance)) << c.name;
    }
    RaycastHit2D endless = physics().Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, inf, "Wall");
    ASSERT_TRUE(endless) << "an endless ray is cut to a finite length";
    EXPECT_NEAR(endless.distance, 4.5f, 1e-3f);

    world.scenes().GetActiveScene()->FindRoot("wall")->SetActive(false);
    EXPECT_FALSE(physics().Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 10.0f, "Wall"));
}

TEST_F(QueryTest, PolygonThatCrossesItselfIsLeftOutWithAnError) {
    GameObject* bowtie = GameObject::Create("bowtie");
    // Capturing starts before the collider exists and ends after the query, so the message is
    // caught whichever of the two writes it.
    testing::internal::CaptureStderr();
    bowtie->AddComponent<PolygonCollider2D>()->points = {{0, 0}, {1, 1}, {1, 0}, {0, 1}};
    EXPECT_FALSE(Hit({0.5f, 0.2f}));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("'bowtie'"), std::string::npos) << err;
    EXPECT_NE(err.find("crosses itself"), std::string::npos) << err;
}

}  // namespace
