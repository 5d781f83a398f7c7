/*
 * Drives small object trees through a live World and compares the hooks their components receive
 * with an exact expected order. Recorder components append strings such as "a.Awake" to a vector
 * owned by the fixture, and TickFrames supplies the frames between checks. Objects come from
 * static GameObject functions that take no world argument, so a World has to exist before the
 * first one is created. The later tests cover copying a tree, rebuilding the active list during a
 * walk, and component lookup by type.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

using namespace Engine;

namespace {

// Records every hook it receives, prefixed by its label.
class Recorder final : public Component {
public:
    Recorder(std::vector<std::string>* log, std::string label) : log_(log), label_(std::move(label)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { log_->push_back(label_ + "." + hook); }
    std::vector<std::string>* log_;
    std::string label_;
};

class LifecycleTest : public ::testing::Test {
protected:
    std::vector<std::string> log;  // outlives the world, whose end still logs
    // Members are destroyed in reverse order of declaration, so the world ends first and its last
    // hooks still find a live vector. Swapping the two would have them write to a destroyed one.
    World world;
};

TEST_F(LifecycleTest, AddingToAnActiveObjectAwakensAndEnablesAtOnceThenStartsBeforeFirstUpdate) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>(&log, "a");
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    // Start is held back until a frame runs, and then comes before Update in that same frame.
    world.TickFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, EnableAndDisableFollowParentActivationExactlyOnce) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", &parent->transform());
    // Switched off before the component is added, so the child is inactive through its parent
    // although its own flag is still on.
    parent->SetActive(false);
    child->AddComponent<Recorder>(&log, "c");
    EXPECT_TRUE(log.empty()) << "an object inactive through its parent is not awoken";

    // Both flags must be on before the child wakes. Turning the child off first means that the
    // parent's return changes nothing, and Awake waits for the child's own switch.
    child->SetActive(false);
    parent->SetActive(true);
    EXPECT_TRUE(log.empty());
    child->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));

    log.clear();
    // Four switches make two changes of state: the parent going off disables the child, and the
    // last call enables it. The parent's return is silent because the child's own flag is off by
    // then. Awake is not repeated.
    parent->SetActive(false);
    child->SetActive(false);  // already inactive in hierarchy: no second OnDisable
    parent->SetActive(true);
    child->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentIsAwokenButNotEnabled) {
    GameObject* go = GameObject::Create("a");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>(&log, "a");
    // Done while the object is inactive, so activation finds the component already disabled and
    // runs Awake without OnEnable.
    r->SetEnabled(false);
    go->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake"}));
    r->SetEnabled(true);
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToFrameEndAndDisablesBeforeDestroying) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", &parent->transform());
    parent->AddComponent<Recorder>(&log, "p");
    child->AddComponent<Recorder>(&log, "c");
    // Weak handles can still be asked after the objects are gone, when the raw pointers above
    // would dangle.
    Weak<GameObject> weakChild = child;
    Weak<Recorder> weakRecorder = child->GetComponent<Recorder>();
    // Uses up the one-time Start calls, so the log after the clear holds just the frame in which
    // the destruction happens.
    world.TickFrames(1);
    log.clear();

    // The child goes with its parent. Both still get Update and LateUpdate in the coming frame,
    // then both are disabled before either is destroyed, parent first each time.
    GameObject::Destroy(parent);
    EXPECT_TRUE(weakChild) << "destroy waits for the end of the frame";
    world.TickFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate", "p.OnDisable",
                                             "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
    EXPECT_FALSE(weakChild);
    EXPECT_FALSE(weakRecorder);
    EXPECT_EQ(weakRecorder.Get(), nullptr);
}

TEST_F(LifecycleTest, WorldEndDestroysEverythingWithCallbacks) {
    {
        // The newest world takes the new object, although the fixture's world is alive too: the
        // hooks logged at the closing brace show that it belonged to this one. No frame is ticked,
        // so Start, Update and LateUpdate are absent.
        World inner;
        GameObject::Create("a")->AddComponent<Recorder>(&log, "a");
    }
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
}

}  // namespace

namespace {

// A copyable component that sees its child when it wakes.
class SeesChild final : public Component {
public:
    int value = 0;
    bool sawChild = false;
    std::unique_ptr<Component> Clone() const override { return CloneAs<SeesChild>(); }
    // Assigns the result instead of just setting true, so a flag copied from another instance
    // cannot hide a copy that woke too early.
    void Awake() override { sawChild = transform().childCount() == 1; }
};

namespace {

// In its Update, creates an object and asks for the active list, which the
// world then builds anew while its own walk of the old one is on its way.
class MidWalkSpawner final : public Component {
public:
    explicit MidWalkSpawner(std::vector<std::string>* log) : log_(log) {}
    void Update() override {
        log_->push_back("spawner.Update");
        // The object is active at once, so its component is awoken, enabled and counted in the
        // list requested on the next line.
        GameObject::Create("spawned")->AddComponent<Recorder>(log_, "spawned");
        seen = World::Current().ActiveComponents().size();
    }
    size_t seen = 0;

private:
    std::vector<std::string>* log_;
};

}  // namespace

TEST_F(LifecycleTest, AWalkGoesOnWhenAHookMakesTheWorldListItsObjectsAnew) {
    GameObject::Create("first")->AddComponent<Recorder>(&log, "first");
    auto* spawner = GameObject::Create("spawner")->AddComponent<MidWalkSpawner>(&log);
    GameObject::Create("last")->AddComponent<Recorder>(&log, "last");
    world.TickFrames(1);
    // Four components are active when the spawner asks: first, spawner, last and the one just
    // spawned.
    EXPECT_EQ(spawner->seen, 4u);
    const std::vector<std::string> updates = [&] {
        std::vector<std::string> out;
        for (const std::string& entry : log) {
            // The dot matters: "first.LateUpdate" ends with "Update" but not with ".Update", so
            // late updates are filtered out.
            if (entry.ends_with(".Update")) out.push_back(entry);
        }
        return out;
    }();
    // The spawned object, created mid-walk, has its first Update next frame.
    EXPECT_EQ(updates, (std::vector<std::string>{"first.Update", "spawner.Update", "last.Update"}));
}

TEST(InstantiateTest, CopiesTheTreeAndWakesItOnceComplete) {
    World world;
    GameObject* original = GameObject::Create("item");
    // Keeps the original asleep while it is put together. Otherwise Awake would run inside
    // AddComponent, before the child exists.
    original->SetActive(false);
    original->SetTag("Coin");
    original->AddComponent<SeesChild>()->value = 7;
    // An inactive child still counts in childCount, and its flag lets the end of the test check
    // that a copy keeps each object's own active state.
    GameObject::Create("child", &original->transform())->SetActive(false);
    original->SetActive(true);

    GameObject* copy = GameObject::Instantiate(*original);
    auto* component = copy->GetComponent<SeesChild>();
    ASSERT_NE(component, nullptr);
    EXPECT_NE(component, original->GetComponent<SeesChild>());
    EXPECT_EQ(component->value, 7);
    EXPECT_TRUE(component->sawChild);
    EXPECT_TRUE(copy->CompareTag("Coin"));
    ASSERT_EQ(copy->transform().childCount(), 1u);
    EXPECT_FALSE(copy->transform().GetChild(0).gameObject().activeSelf());
}

// Lookup has two cases to get right: a final type, which can match only itself, and an open base
// such as Shape or Dotted, which must also match its subclasses.
class Shape : public Component {};
class Round final : public Shape {};
class Square final : public Shape {};
class Dotted : public Shape {};  // open: a subclass is a Dotted too
class FineDotted final : public Dotted {};

TEST(ComponentLookup, FindsByExactFinalTypeOrByAnyBase) {
    World world;
    GameObject* object = GameObject::Create("shapes");
    auto* square = object->AddComponent<Square>();
    auto* fine = object->AddComponent<FineDotted>();
    auto* round = object->AddComponent<Round>();
    EXPECT_EQ(object->GetComponent<Round>(), round);
    EXPECT_EQ(object->GetComponent<const Round>(), round);
    // All three components are Shapes, and the one added first is returned.
    EXPECT_EQ(object->GetComponent<Shape>(), square) << "the first that is one";
    EXPECT_EQ(object->GetComponent<Dotted>(), fine);
    EXPECT_EQ(object->GetComponents<Shape>(), (std::vector<Shape*>{square, fine, round}));
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);

    // Removes one component while its object lives on. The lookup is checked after a tick because
    // destruction waits for the end of the frame.
    GameObject::Destroy(round);
    world.Tick(World::kHeadlessFrame);
    EXPECT_EQ(object->GetComponent<Round>(), nullptr);
    EXPECT_EQ(object->GetComponents<Shape>(), (std::vector<Shape*>{square, fine}));
}

}  // namespace
