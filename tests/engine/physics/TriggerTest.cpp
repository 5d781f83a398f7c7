/*
 * Checks which trigger hooks Physics2D calls, in what order and in which step, while colliders
 * move, switch off, get destroyed or change in the middle of a hook. Boxes from the fixture write
 * their hooks to a shared log; Step clears it, runs one fixed step and returns what that step
 * added. The expected lists are exact, so an extra, missing or reordered hook fails. Within a pair
 * the older collider hears first, so the order of the Box calls matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/CircleCollider2D.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace Engine;
using PhysicsTest::Hooks;

namespace {

class TriggerTest : public ::testing::Test, protected PhysicsTest::PhysicsFixture {};

using Log = std::vector<std::string>;
// Both lists rely on the collider of a being created before that of b.
const Log kEnter{"a enter b", "b enter a"};
const Log kStay{"a stay b", "b stay a"};

TEST_F(TriggerTest, EnterInTheStepTheTouchBeginsThenStayInEveryLaterStep) {
    // The second collider is solid: one trigger of the two is enough.
    struct Case {
        const char* name;
        bool placedTouching;  // else b is moved onto a
        bool bothMove;        // else nothing moves once touching
    };
    for (Case c : {Case{"moved onto a still one", false, false}, Case{"two moving", false, true},
                   Case{"placed touching, never moved", true, false}}) {
        SCOPED_TRACE(c.name);
        GameObject* a = Box("a", {0.0f, 0.0f});
        GameObject* b = Box("b", {c.placedTouching ? 0.5f : 3.0f, 0.0f}, {1.0f, 1.0f}, false);
        if (!c.placedTouching) {
            // A step while the boxes are apart, so that the touch really begins through the later
            // move.
            EXPECT_EQ(Step(), Log{});
            b->transform().SetLocalPosition({0.5f, 0.0f, 0.0f});
        }
        EXPECT_EQ(Step(), kEnter);
        for (int i = 0; i < 3; ++i) {
            if (c.bothMove) {
                // Both boxes shift by the same amount, so b stays (0.5, -0.2) from a and the unit
                // boxes keep overlapping while both are in motion.
                a->transform().SetLocalPosition({0.1f * (i + 1), 0.2f, 0.0f});
                b->transform().SetLocalPosition({0.5f + 0.1f * (i + 1), 0.0f, 0.0f});
            }
            EXPECT_EQ(Step(), kStay) << "step " << i;
        }
        GameObject::Destroy(a);
        GameObject::Destroy(b);
        // Destroy is deferred, so this step's frame has to end before the next case builds its own
        // a and b.
        Step();
    }
}

TEST_F(TriggerTest, LeavingEndsTheTouchAndComingBackEntersAgain) {
    Box("a", {0.0f, 0.0f});
    GameObject* b = Box("b", {0.5f, 0.0f});
    EXPECT_EQ(Step(), kEnter);
    EXPECT_EQ(Step(), kStay);
    b->transform().SetLocalPosition({2.0f, 0.0f, 0.0f});
    EXPECT_EQ(Step(), Log{});
    EXPECT_EQ(Step(), Log{});
    EXPECT_EQ(physics().touchingPairCount(), 0u);
    // The box comes back on the other side of a; a new touch begins with enter, whatever the pair
    // did before.
    b->transform().SetLocalPosition({-0.5f, 0.0f, 0.0f});
    EXPECT_EQ(Step(), kEnter);
    EXPECT_EQ(Step(), kStay);
}

TEST_F(TriggerTest, SwitchingOffEndsTheTouchWithNoLateHookAndSwitchingOnEntersAgain) {
    struct Case {
        const char* name;
        std::function<void(GameObject& parent, GameObject& b, bool on)> set;
    };
    const Case cases[] = {
        {"object", [](GameObject&, GameObject& b, bool on) { b.SetActive(on); }},
        {"parent", [](GameObject& parent, GameObject&, bool on) { parent.SetActive(on); }},
        {"collider", [](GameObject&, GameObject& b, bool on) { b.GetComponent<Collider2D>()->SetEnabled(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* a = Box("a", {0.0f, 0.0f});
        GameObject* parent = GameObject::Create("parent");
        GameObject* b = Box("b", {0.5f, 0.0f}, {1.0f, 1.0f}, true, &parent->transform());
        EXPECT_EQ(Step(), kEnter);
        EXPECT_EQ(Step(), kStay);
        c.set(*parent, *b, false);
        // Read before any further step, so the switch itself has to end the touch.
        EXPECT_EQ(physics().touchingPairCount(), 0u) << "the touch ends at once, not at the next step";
        // Only the body of a is left; a collider that is off has none, however it was switched
        // off.
        EXPECT_EQ(physics().bodyCount(), 1u);
        EXPECT_EQ(Step(), Log{});
        c.set(*parent, *b, true);
        // Nothing has moved, yet the pair reports enter and not stay, because switching off ended
        // the old touch.
        EXPECT_EQ(Step(), kEnter);
        EXPECT_EQ(Step(), kStay);
        GameObject::Destroy(a);
        GameObject::Destroy(parent);
        Step();
    }
}

TEST_F(TriggerTest, DestroyedColliderGetsNoHookAndLeavesNoneBehind) {
    GameObject* a = Box("a", {0.0f, 0.0f});
    GameObject* b = Box("b", {0.5f, 0.0f});
    // Spans -1.2 to -0.2, which overlaps a (-0.5 to 0.5) and misses b (0 to 1).
    GameObject* c = Box("c", {-0.7f, 0.0f});  // touches a only
    EXPECT_EQ(Step(), (Log{"a enter b", "b enter a", "a enter c", "c enter a"}));
    // Destroy waits for the end of the frame; the three fixed steps of this
    // frame already treat b as gone.
    GameObject::Destroy(b);
    log.clear();
    // One frame of three fixed steps, which Step cannot run; the log is therefore cleared by hand
    // above.
    world.TickFrames(1, 3 * Time::kFixedDeltaTime);
    EXPECT_EQ(log, (Log{"a stay c", "c stay a", "a stay c", "c stay a", "a stay c", "c stay a"}));
    EXPECT_EQ(physics().bodyCount(), 2u);
    // Only the collider of c goes: its object stays and hears nothing more.
    GameObject::Destroy(c->GetComponent<Collider2D>());
    // Unlike a destroyed object, a destroyed collider still takes part in the steps of the current
    // frame, so one more stay is heard before it goes.
    EXPECT_EQ(Step(), (Log{"a stay c", "c stay a"}));
    EXPECT_EQ(Step(), Log{});
    EXPECT_EQ(physics().bodyCount(), 1u);
    GameObject::Destroy(a);
    EXPECT_EQ(Step(), Log{});
    EXPECT_EQ(physics().bodyCount(), 0u);
}

TEST_F(TriggerTest, HookThatSwitchesTheOtherObjectOffStopsEveryLaterHookAboutIt) {
    GameObject* a = Box("a", {0.0f, 0.0f});
    GameObject* b = Box("b", {0.5f, 0.0f});
    // Spans 0.7 to 1.7, clear of a, which ends at 0.5. The pair b and c would also enter in the
    // first step if b were still on when its turn came.
    Box("c", {1.2f, 0.0f});  // touches b only
    a->GetComponent<Hooks>()->onEnter = [b](Collider2D*) { b->SetActive(false); };
    // a hears first (the older of the pair); b, switched off, hears neither a nor c.
    EXPECT_EQ(Step(), (Log{"a enter b"}));
    EXPECT_EQ(Step(), Log{});

    // From the second side: the first side has already heard, later pairs go on.
    a->GetComponent<Hooks>()->onEnter = nullptr;
    b->GetComponent<Hooks>()->onEnter = [a](Collider2D* other) {
        // b also hears about c, so the test on the other object keeps that second enter from
        // acting on a.
        if (other->attachedGameObject() == a) a->SetActive(false);
    };
    b->SetActive(true);
    // The pair of b and c is new here too, since b was off before; that a goes off during the
    // first pair does not hold it back.
    EXPECT_EQ(Step(), (Log{"a enter b", "b enter a", "b enter c", "c enter b"}));
    EXPECT_EQ(Step(), (Log{"b stay c", "c stay b"}));
}

TEST_F(TriggerTest, HookThatSwitchesItsOwnObjectOffSilencesItsOtherComponents) {
    GameObject* a = Box("a", {0.0f, 0.0f});
    Box("b", {0.5f, 0.0f});
    a->GetComponent<Hooks>()->onEnter = [a](Collider2D*) { a->SetActive(false); };
    // A second listener on the same object and log: if it were called, "a enter b" would appear
    // twice.
    a->AddComponent<Hooks>(&log);
    EXPECT_EQ(Step(), (Log{"a enter b"}));
    EXPECT_EQ(Step(), Log{});
}

TEST_F(TriggerTest, HookThatSendsAnObjectOfThePairToBeDestroyedSilencesEveryLaterHookAboutIt) {
    // The pair ends with the Destroy call, not at the end of the frame: the
    // second component of a, and b, hear nothing of it.
    struct Case {
        const char* name;
        std::function<void(GameObject& a, GameObject& b)> destroy;
    };
    const Case cases[] = {
        {"the other object", [](GameObject&, GameObject& b) { GameObject::Destroy(&b); }},
        {"the other's parent", [](GameObject&, GameObject& b) { GameObject::Destroy(&b.transform().parent()->gameObject()); }},
        {"its own object", [](GameObject& a, GameObject&) { GameObject::Destroy(&a); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* a = Box("a", {0.0f, 0.0f});
        GameObject* parent = GameObject::Create("parent");
        GameObject* b = Box("b", {0.5f, 0.0f}, {1.0f, 1.0f}, true, &parent->transform());
        // Capturing the loop variable by reference is fine here because the hook runs in the step
        // below, within the same pass of the loop.
        a->GetComponent<Hooks>()->onEnter = [&c, a, b](Collider2D*) { c.destroy(*a, *b); };
        a->AddComponent<Hooks>(&log);
        EXPECT_EQ(Step(), (Log{"a enter b"}));
        // What the hook sent away is gone by now; clear away what is left.
        for (GameObject* root : world.scenes().GetActiveScene()->GetRootGameObjects()) GameObject::Destroy(root);
        Step();
    }
}

TEST_F(TriggerTest, HooksGoToEveryComponentOfBothObjects) {
    GameObject* a = Box("a", {0.0f, 0.0f});
    Box("b", {0.5f, 0.0f});
    auto* second = a->AddComponent<Hooks>(&log);
    second->SetEnabled(false);  // disabled behaviours hear contacts too
    // Both components of a hear before b does, so the order goes by object first and then by
    // component.
    EXPECT_EQ(Step(), (Log{"a enter b", "a enter b", "b enter a"}));
}

TEST_F(TriggerTest, PairsThatNeverCallHooks) {
    GameObject* a = nullptr;
    auto solid = [&] {
        a = Box("a", {0.0f, 0.0f}, {1.0f, 1.0f}, false);
        Box("b", {0.5f, 0.0f}, {1.0f, 1.0f}, false);
    };
    auto child = [&] {
        a = Box("a", {0.0f, 0.0f});
        Box("b", {0.5f, 0.0f}, {1.0f, 1.0f}, true, &a->transform());
    };
    auto sameObject = [&] {
        a = Box("a", {0.0f, 0.0f});
        a->AddComponent<CircleCollider2D>()->isTrigger = true;
    };
    // The first element spells out its type because the element type of the list is deduced from
    // it; the bare braces after it cannot supply one.
    for (auto [name, build] : {std::pair<const char*, std::function<void()>>{"two solid colliders", solid},
                               {"a child's collider", child},
                               {"two colliders of one object", sameObject}}) {
        SCOPED_TRACE(name);
        build();
        EXPECT_EQ(Step(), Log{});
        // A second step, so that a pair which skipped enter but reported stay would fail as well.
        EXPECT_EQ(Step(), Log{});
        for (GameObject* root : world.scenes().GetActiveScene()->GetRootGameObjects()) GameObject::Destroy(root);
        Step();
    }
}

TEST_F(TriggerTest, ScalingATouchingColliderKeepsTheTouch) {
    Box("a", {0.0f, 0.0f});
    GameObject* b = Box("b", {0.9f, 0.0f});
    EXPECT_EQ(Step(), kEnter);
    // The left edge of b stays below the right edge of a at 0.5: 0.9 - 0.55 = 0.35, then 0.25,
    // then 0.45. A change of size must therefore read as stay, not as a new enter.
    for (float scale : {1.1f, 1.3f, 0.9f}) {
        b->transform().SetLocalScale({scale, scale, 1.0f});
        EXPECT_EQ(Step(), kStay) << "scale " << scale;
    }
    b->transform().SetLocalScale({0.0f, 0.0f, 1.0f});  // no area: touches nothing
    EXPECT_EQ(Step(), Log{});
    b->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    // The zero scale ended the touch, so the old size at the old place enters anew.
    EXPECT_EQ(Step(), kEnter);
}

TEST_F(TriggerTest, CollidersFollowTheirParent) {
    GameObject* parent = GameObject::Create("parent");
    Box("a", {2.0f, 0.0f}, {1.0f, 1.0f}, true, &parent->transform());
    Box("b", {12.0f, 0.0f});
    Box("c", {10.0f, 6.0f});
    EXPECT_EQ(Step(), Log{});
    // Moves a from (2, 0) to (12, 0), exactly onto b, though its own local position has not
    // changed.
    parent->transform().SetLocalPosition({10.0f, 0.0f, 0.0f});
    EXPECT_EQ(Step(), kEnter);
    // Turned a quarter about its parent's origin, a's box comes to (10, 2);
    // scaled by 3 it reaches (10, 6).
    parent->transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    // This step ends the touch with b, so the next one can report c alone.
    EXPECT_EQ(Step(), Log{});
    parent->transform().SetLocalScale({3.0f, 3.0f, 1.0f});
    EXPECT_EQ(Step(), (Log{"a enter c", "c enter a"}));
}

TEST_F(TriggerTest, InstantiatedCopyHasItsOwnCollider) {
    GameObject* original = Box("a", {0.0f, 0.0f}, {2.0f, 1.0f});
    original->GetComponent<BoxCollider2D>()->offset = {0.5f, 0.0f};
    GameObject* copy = GameObject::Instantiate(*original);
    // The log identifies objects by name, so the copy needs its own for the expected list to
    // match.
    copy->SetName("b");
    copy->transform().SetLocalPosition({5.0f, 0.0f, 0.0f});
    EXPECT_EQ(Step(), Log{});
    auto* box = copy->GetComponent<BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size, (Vec2{2.0f, 1.0f}));
    EXPECT_EQ(box->offset, (Vec2{0.5f, 0.0f}));
    EXPECT_TRUE(box->isTrigger);
    // The copy's collider must count as younger, which is also why a hears first at the end.
    EXPECT_GT(box->creationIndex(), original->GetComponent<BoxCollider2D>()->creationIndex());
    copy->transform().SetLocalPosition({2.0f, 0.0f, 0.0f});  // box spans 1.5..3.5, the original -0.5..1.5
    // The two boxes meet only at x = 1.5, and sharing an edge already counts as touching.
    EXPECT_EQ(Step(), kEnter);
}

}  // namespace
