/*
 * Builds small levels as JSON text and plays them in a simulated world. LevelBuilder collects
 * pieces as child objects and keeps the names of cats, kittens and houses; Text() joins both under
 * one root with a LevelController. LevelPlay hands that text to the session, runs one frame, then
 * feeds pointer changes turned from world units into pixels, so a test draws lines as a finger
 * would. Results are read from the live objects, from the trace kept in memory, or from static
 * counters fed by signals. A level has to be started before the lookup helpers are used, because
 * they search under the session's current level.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Trace.h"
#include "engine/platform/Vibrator.h"
#include "engine/render/Camera.h"
#include "engine/storage/Resources.h"
#include "game/core/Events.h"
#include "game/core/Signals.h"
#include "game/data/GameData.h"
#include "game/level/ItemCat.h"
#include "game/level/ItemKitten.h"
#include "game/level/LevelController.h"
#include "game/flow/LevelSession.h"

namespace LevelTest {

using Engine::Vec2;
using Engine::Vec3;
using Json = nlohmann::ordered_json;

// Points that went through screen pixels and back agree to about a thousandth.
inline void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 2e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A small level written in code: pieces at world positions under a root
// with a LevelController that lists them. Cats and kittens carry no
// skeleton unless asked (their animations are then recorded only when the
// skeleton content exists).
class LevelBuilder {
public:
    explicit LevelBuilder(std::string name = "test_level") { root_ = {{"name", std::move(name)}}; }

    // The touch circle is offset up and to the right of the cat's position, so a stroke for a cat
    // at (0, -6) begins near (0.2, -5) rather than on the position itself. The name also goes into
    // the list that Text() gives the controller, which is how the controller refers to the cat.
    LevelBuilder& Cat(const std::string& name, int type, Vec2 at, bool skeleton = true) {
        // Json::array is spelled out because a braced list whose elements are all pairs starting
        // with a string would otherwise be read as one object.
        Json components = Json::array({{{"type", "ItemCat"}, {"catType", type}},
                                       {{"type", "CircleCollider2D"}, {"isTrigger", true}, {"radius", 1.2}, {"offset", {0.3, 1.4}}}});
        if (skeleton) components.push_back({{"type", "SkeletonAnimation"}, {"skeletonName", "cat"}});
        Add({{"name", name}, {"tag", "ItemCat"}, {"position", {at.x, at.y, 0}}, {"scale", {0.5, 0.5, 1}}, {"components", components}});
        cats_.push_back(name);
        return *this;
    }
    // Unlike the cat's circle this one has no offset, so a stroke can end exactly on the kitten's
    // position.
    LevelBuilder& Kitten(const std::string& name, int type, Vec2 at, bool skeleton = true) {
        Json components = Json::array({{{"type", "ItemKitten"}, {"catType", type}},
                                       {{"type", "CircleCollider2D"}, {"isTrigger", true}, {"radius", 0.9}},
                                       {{"type", "SortingGroup"}}});
        if (skeleton) components.push_back({{"type", "SkeletonAnimation"}, {"skeletonName", "kitten"}});
        Add({{"name", name}, {"tag", "ItemKitten"}, {"position", {at.x, at.y, 0}}, {"components", components}});
        kittens_.push_back(name);
        return *this;
    }
    LevelBuilder& House(const std::string& name, int type, Vec2 at) {
        Add({{"name", name}, {"position", {at.x, at.y, 0}}, {"components", Json::array({{{"type", "ItemHouse"}, {"houseType", type}}})}});
        houses_.push_back(name);
        return *this;
    }
    // A box tagged `tag` ("Wall", "Fail") centred at `at`.
    LevelBuilder& Box(const std::string& name, const std::string& tag, Vec2 at, Vec2 size, bool trigger = false,
                      Json more = Json::array()) {
        Json components = Json::array({{{"type", "BoxCollider2D"}, {"isTrigger", trigger}, {"size", {size.x, size.y}}}});
        // Added one at a time after the collider, so an empty `more` changes nothing and the
        // components stay in one flat array.
        for (auto& c : more) components.push_back(c);
        Add({{"name", name}, {"tag", tag}, {"position", {at.x, at.y, 0}}, {"components", components}});
        return *this;
    }
    // The ItemAppear names its own object as `animationGO`, so the skeleton it refers to sits
    // beside it and no child is needed.
    LevelBuilder& Creature(const std::string& name, Vec2 at, float timeScale = 1.0f) {
        Add({{"name", name},
             {"position", {at.x, at.y, 0}},
             {"components", Json::array({{{"type", "ItemAppear"}, {"animationGO", name}, {"animTimeScale", timeScale}},
                                         {{"type", "SkeletonAnimation"}, {"skeletonName", "creature"}},
                                         {{"type", "CircleCollider2D"}, {"isTrigger", true}, {"radius", 0.8}}})}});
        return *this;
    }
    // Any object tree, as a template writes it.
    LevelBuilder& Object(Json child) {
        Add(std::move(child));
        return *this;
    }
    // Fields build up over several calls, and a repeated key takes the last value. Text() applies
    // them after its own lists, so an "itemCats" given here would replace the collected names.
    LevelBuilder& Controller(Json fields) {
        for (auto it = fields.begin(); it != fields.end(); ++it) extra_[it.key()] = it.value();
        return *this;
    }

    // Works on a copy of the root, so the same builder can be started more than once, and a piece
    // added between two starts appears in the second.
    std::string Text() const {
        Json root = root_;
        Json controller = {{"type", "LevelController"}, {"itemCats", cats_}, {"itemKittens", kittens_}, {"itemHouses", houses_}};
        for (auto it = extra_.begin(); it != extra_.end(); ++it) controller[it.key()] = it.value();
        root["components"] = Json::array({controller});
        root["children"] = children_;
        return root.dump();
    }

private:
    void Add(Json child) { children_.push_back(std::move(child)); }

    Json root_;
    // An explicit array, so that a level without pieces writes an empty list of children and not
    // null.
    Json children_ = Json::array();
    Json extra_ = Json::object();
    std::vector<std::string> cats_, kittens_, houses_;
};

// One world with a level session; the pointer is fed in world units and
// turned into screen pixels by the main camera, one change per frame.
class LevelPlay : public ::testing::Test {
protected:
    // The content root is set before the session is created, so the session can already load from
    // it. The counters are static and would otherwise carry their values over from the previous
    // test in the same process.
    void SetUp() override {
        Halvex::Plink::GameData::Reset();
        Halvex::Plink::GameData::SetVibrateEnable(true);
        Engine::Trace::OpenInMemory();
        Engine::Trace::Clear();
        Engine::Vibrator::Reset();
        Engine::Resources::SetRoot(WHISKERBY_CONTENT_DIR);
        session = std::make_unique<Halvex::Plink::LevelSession>();
        Halvex::Plink::Signals::Get<Halvex::Plink::StartMovingEvent>().AddListener(&CountStart);
        Halvex::Plink::Signals::Get<Halvex::Plink::BeforeWinEvent>().AddListener(&CountWin);
        Halvex::Plink::Signals::Get<Halvex::Plink::BeforeLoseEvent>().AddListener(&CountLose);
        starts = wins = loses = 0;
    }
    // The listeners are removed with the same function pointers that SetUp added, which is why the
    // counters are static functions over static numbers. This runs while the session and the world
    // still exist, as members are destroyed later.
    void TearDown() override {
        Halvex::Plink::Signals::Get<Halvex::Plink::StartMovingEvent>().RemoveListener(&CountStart);
        Halvex::Plink::Signals::Get<Halvex::Plink::BeforeWinEvent>().RemoveListener(&CountWin);
        Halvex::Plink::Signals::Get<Halvex::Plink::BeforeLoseEvent>().RemoveListener(&CountLose);
        Engine::Trace::Close();
        Engine::Trace::Clear();
    }

    // The frame ticked here lets the new objects run once before the test looks at them, and it
    // counts toward the timings measured afterwards. The reference is to the session's level at
    // this moment; after another Start, take the new one.
    Halvex::Plink::LevelController& Start(const LevelBuilder& level, int levelIndex = 7) {
        std::string error;
        EXPECT_TRUE(session->StartLevelFromText(level.Text(), levelIndex, &error)) << error;
        world.TickFrames(1);
        return *session->level();
    }
    Halvex::Plink::LevelController& StartShipped(int levelIndex) {
        std::string error;
        EXPECT_TRUE(session->StartLevel(levelIndex, &error)) << error;
        world.TickFrames(1);
        return *session->level();
    }

    // The camera is asked on each call, so the pixels follow the view it has then. Points are
    // taken to lie on the plane z = 0.
    Vec2 Screen(Vec2 world) const {
        const Vec3 s = session->camera()->WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y};
    }
    Engine::Input& input() { return world.System<Engine::Input>(); }
    void Down(Vec2 at) { input().PointerDown(Screen(at)), world.TickFrames(1); }
    void Move(Vec2 to) { input().PointerMove(Screen(to)), world.TickFrames(1); }
    void Up(Vec2 at) { input().PointerUp(Screen(at)), world.TickFrames(1); }
    // Moves from `from` to `to` in steps of at most `step` world units, one per frame.
    void MoveAlong(Vec2 from, Vec2 to, float step = 0.25f) {
        // At least one move is made even when both points are equal. From (0.2, -5) to (0, 4) the
        // distance is about 9.002, which gives 36.01 steps of 0.25 and so 37 moves; the last one
        // lands exactly on `to`.
        const int n = std::max(1, static_cast<int>(std::ceil(Vec2::Distance(from, to) / step)));
        for (int i = 1; i <= n; ++i) Move(Vec2::Lerp(from, to, static_cast<float>(i) / n));
    }
    // Needs at least one point; a single point becomes a press and a release on the same spot.
    // Game time runs on during the stroke, one frame for the press, one per move and one for the
    // release.
    void Drag(const std::vector<Vec2>& points, float step = 0.25f) {
        Down(points.front());
        for (size_t i = 1; i < points.size(); ++i) MoveAlong(points[i - 1], points[i], step);
        Up(points.back());
    }

    template <class T>
    T& Find(const std::string& name) {
        Engine::GameObject* object = session->level()->transform().Find(name) ? &session->level()->transform().Find(name)->gameObject() : nullptr;
        EXPECT_NE(object, nullptr) << name;
        T* component = object ? object->GetComponent<T>() : nullptr;
        EXPECT_NE(component, nullptr) << name;
        return *component;
    }
    Halvex::Plink::ItemCat& CatNamed(const std::string& name) { return Find<Halvex::Plink::ItemCat>(name); }

    // Trace entries of `kind` that have `key` (and `value` when given).
    static std::vector<Json> Entries(std::string_view kind, const std::string& key, const Json& value = nullptr) {
        std::vector<Json> found;
        for (const Json& e : Engine::Trace::Entries()) {
            if (e.value("kind", "") != kind || !e.contains(key)) continue;
            if (!value.is_null() && e[key] != value) continue;
            found.push_back(e);
        }
        return found;
    }
    static int SoundCount(const std::string& name) { return static_cast<int>(Entries("sound", "name", name).size()); }

    static void CountStart() { ++starts; }
    static void CountWin() { ++wins; }
    static void CountLose() { ++loses; }
    static inline int starts = 0, wins = 0, loses = 0;

    // Declared before the session, so it is destroyed after it and outlives whatever the session
    // still refers to.
    Engine::World world;
    std::unique_ptr<Halvex::Plink::LevelSession> session;
};

}  // namespace LevelTest
