/*
 * Pins down how an AQuibEvent keeps and calls its listeners: in the order of adding, duplicates
 * included, with the list each dispatch started with. The fixture's probes write their names into
 * one shared log, so a test reads the order of calls from it, and a probe's `during` hook changes
 * the bus in the middle of a dispatch. Further tests cover arguments, free functions and
 * components, whose entries drop out once the component is destroyed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/AQuibEvent.h"

using namespace Halvex::Plink;

namespace {

// Test-only events: each test owns its instances, so no state leaks between tests.
class PingEvent final : public AQuibEvent<> {};
class PongEvent final : public AQuibEvent<> {};
class ScoreEvent final : public AQuibEvent<int> {};
class PairEvent final : public AQuibEvent<int, std::string> {};

using Log = std::vector<std::string>;

// A plain listener: writes its name, then runs `during` (what a handler does to the bus).
struct Probe {
    // Not owned. In the fixture the log is declared before the probes that point to it, so it
    // outlives them.
    Log* log;
    std::string name;
    std::function<void()> during;

    void OnPing() {
        // The name goes in before the hook runs, so a nested dispatch logs after its caller, and a
        // hook that throws still leaves its entry.
        log->push_back(name);
        if (during) during();
    }
    void OnOther() { log->push_back(name + ".other"); }
};

class EventBusTest : public ::testing::Test {
protected:
    // Clears the log first, so the returned copy holds the calls of this dispatch only, including
    // those of dispatches nested in it.
    Log Dispatched() {
        log.clear();
        ping.Dispatch();
        return log;
    }

    Log log;
    PingEvent ping;
    Probe a{&log, "a", {}};
    Probe b{&log, "b", {}};
    Probe c{&log, "c", {}};
    Probe d{&log, "d", {}};
};

TEST_F(EventBusTest, AFreshEventIsQuietAndIgnoresAbsentHandlers) {
    EXPECT_EQ(ping.ListenerCount(), 0);
    EXPECT_TRUE(Dispatched().empty());
    ping.RemoveListener(&a, &Probe::OnPing);  // not in the list
    ping.AddListener(static_cast<Probe*>(nullptr), &Probe::OnPing);
    void (Probe::*none)() = nullptr;
    ping.AddListener(&a, none);
    ping.AddListener(static_cast<PingEvent::Function>(nullptr));
    ping.CleanHandlers();
    EXPECT_EQ(ping.ListenerCount(), 0);
    EXPECT_TRUE(Dispatched().empty());
}

TEST_F(EventBusTest, ADuplicateIsCalledAndCountedTwiceAndOneRemovalDropsTheLaterEntry) {
    ping.AddListener(&a, &Probe::OnPing);
    ping.AddListener(&b, &Probe::OnPing);
    ping.AddListener(&a, &Probe::OnPing);
    EXPECT_EQ(ping.ListenerCount(), 3);
    EXPECT_EQ(Dispatched(), (Log{"a", "b", "a"}));

    // Of the two entries for a, the last one goes: a, b, a becomes a, b, while dropping the first
    // would leave b, a.
    ping.RemoveListener(&a, &Probe::OnPing);
    EXPECT_EQ(ping.ListenerCount(), 2);
    EXPECT_EQ(Dispatched(), (Log{"a", "b"})) << "the earlier entry keeps its place";

    ping.CleanHandlers();
    EXPECT_EQ(ping.ListenerCount(), 0);
    EXPECT_TRUE(Dispatched().empty());
}

TEST_F(EventBusTest, RemovalNeedsTheSameTargetAndTheSameMemberFunction) {
    ping.AddListener(&a, &Probe::OnPing);
    // The same target with another member function is an entry of its own, so removing one of the
    // two leaves the other.
    ping.AddListener(&a, &Probe::OnOther);
    ping.AddListener(&b, &Probe::OnPing);

    ping.RemoveListener(&b, &Probe::OnOther);  // method of another entry
    ping.RemoveListener(&c, &Probe::OnPing);   // target of no entry
    EXPECT_EQ(Dispatched(), (Log{"a", "a.other", "b"}));

    // A handler built anew from the same pair removes the entry added earlier.
    void (Probe::*named)() = &Probe::OnOther;
    ping.RemoveListener(&a, named);
    EXPECT_EQ(Dispatched(), (Log{"a", "b"}));
}

// The same object named through a base at another address is the same target.
struct IHears {
    virtual ~IHears() = default;
    virtual void Hear() = 0;
};
// Comes first among Hearer's bases and has a virtual function and a field, which moves the IHears
// part to another address.
struct Padding {
    virtual ~Padding() = default;
    long pad = 0;
};
struct Hearer final : Padding, IHears {
    int heard = 0;
    void Hear() override { ++heard; }
};

TEST_F(EventBusTest, AnObjectNamedThroughAnotherBaseIsTheSameTarget) {
    Hearer hearer;
    IHears* asInterface = &hearer;
    // With equal addresses the test would prove nothing, so it stops here before using the bus.
    ASSERT_NE(static_cast<void*>(asInterface), static_cast<void*>(&hearer));

    ping.AddListener(&hearer, &IHears::Hear);
    ping.Dispatch();
    EXPECT_EQ(hearer.heard, 1);
    // The entry was added through a Hearer pointer and is removed through an IHears pointer. Both
    // must be brought to the same address before they are compared, or no entry would match and
    // the count would stay 1.
    ping.RemoveListener(asInterface, &IHears::Hear);
    EXPECT_EQ(ping.ListenerCount(), 0);
}

TEST_F(EventBusTest, RemovalsDuringADispatchTakeEffectFromTheNextOne) {
    // Both removals change the event's list, while the running dispatch goes on with the entries
    // it started with. So c is still called this time, and the next dispatch finds b alone.
    a.during = [&] {
        ping.RemoveListener(&a, &Probe::OnPing);  // itself
        ping.RemoveListener(&c, &Probe::OnPing);  // not reached yet
    };
    ping.AddListener(&a, &Probe::OnPing);
    ping.AddListener(&b, &Probe::OnPing);
    ping.AddListener(&c, &Probe::OnPing);

    EXPECT_EQ(Dispatched(), (Log{"a", "b", "c"}));
    EXPECT_EQ(Dispatched(), (Log{"b"}));
}

TEST_F(EventBusTest, AListenerAddedDuringADispatchIsFirstCalledByTheNextOne) {
    bool added = false;
    a.during = [&] {
        // exchange returns the old value, so c is added once although a is called in both
        // dispatches.
        if (!std::exchange(added, true)) ping.AddListener(&c, &Probe::OnPing);
    };
    ping.AddListener(&a, &Probe::OnPing);
    ping.AddListener(&b, &Probe::OnPing);

    EXPECT_EQ(Dispatched(), (Log{"a", "b"}));
    EXPECT_EQ(Dispatched(), (Log{"a", "b", "c"}));
}

TEST_F(EventBusTest, AReentrantDispatchRunsToItsEndWithTheListOfThatMoment) {
    PongEvent pong;
    int depth = 0;
    a.during = [&] {
        // Only the first call goes on to dispatch; without the counter each nested dispatch would
        // start another without end.
        if (depth++ > 0) return;
        ping.AddListener(&d, &Probe::OnPing);
        ping.Dispatch();  // the same event, from inside its own dispatch
    };
    b.during = [&] { pong.Dispatch(); };  // another event, from inside
    ping.AddListener(&a, &Probe::OnPing);
    ping.AddListener(&b, &Probe::OnPing);
    pong.AddListener(&c, &Probe::OnOther);

    // d appears once, because the outer dispatch began with a and b before d was added. c.other
    // follows each b, since b's hook dispatches pong in both runs.
    EXPECT_EQ(Dispatched(), (Log{"a",                           // outer
                                 "a", "b", "c.other", "d",      // inner, which sees d
                                 "b", "c.other"}));             // outer resumes without d
}

TEST_F(EventBusTest, AnExceptionLeavesTheDispatchAndKeepsTheList) {
    bool fail = true;
    b.during = [&] {
        if (fail) throw std::runtime_error("listener failed");
    };
    ping.AddListener(&a, &Probe::OnPing);
    ping.AddListener(&b, &Probe::OnPing);
    ping.AddListener(&c, &Probe::OnPing);

    log.clear();
    EXPECT_THROW(ping.Dispatch(), std::runtime_error);
    EXPECT_EQ(log, (Log{"a", "b"})) << "listeners after the failing one are not called";
    // The same three listeners run again after the throw, so no state of the broken-off dispatch
    // may stay behind in the event.
    fail = false;
    EXPECT_EQ(ping.ListenerCount(), 3);
    EXPECT_EQ(Dispatched(), (Log{"a", "b", "c"}));
}

// Records the calls in order; the empty text marks a call of OnScore, so one list can hold both
// kinds of event.
struct Scorer {
    std::vector<std::pair<int, std::string>> seen;
    void OnScore(int value) { seen.emplace_back(value, ""); }
    // PairEvent names std::string while this takes a const reference, so adding the handler also
    // shows that the event accepts such a signature.
    void OnPair(int value, const std::string& text) { seen.emplace_back(value, text); }
};

TEST(EventBusArguments, EveryListenerGetsTheDispatchArgumentsUnchanged) {
    ScoreEvent score;
    PairEvent pair;
    Scorer first, second;
    score.AddListener(&first, &Scorer::OnScore);
    score.AddListener(&second, &Scorer::OnScore);
    pair.AddListener(&first, &Scorer::OnPair);

    score.Dispatch(7);
    score.Dispatch(-3);
    pair.Dispatch(2, "two");

    using Seen = std::vector<std::pair<int, std::string>>;
    EXPECT_EQ(first.seen, (Seen{{7, ""}, {-3, ""}, {2, "two"}}));
    EXPECT_EQ(second.seen, (Seen{{7, ""}, {-3, ""}}));
}

// A free function has no target to count in, so the counter is global and the test sets it to zero
// first.
int freeCalls = 0;
void CountFreeCall() { ++freeCalls; }

TEST(EventBusFreeFunctions, AreAddedAndRemovedLikeMembers) {
    freeCalls = 0;
    PingEvent ping;
    ping.AddListener(&CountFreeCall);
    ping.AddListener(&CountFreeCall);
    ping.Dispatch();
    EXPECT_EQ(freeCalls, 2);
    // One removal takes one of the two equal entries, so the next dispatch raises the count from 2
    // to 3, not to 4.
    ping.RemoveListener(&CountFreeCall);
    ping.Dispatch();
    EXPECT_EQ(freeCalls, 3);
}

// A component that adds its listener and never removes it.
class Careless final : public Engine::Component {
public:
    Careless(PingEvent* ping, int* calls) : ping_(ping), calls_(calls) {}
    void OnEnable() override { ping_->AddListener(this, &Careless::OnPing); }
    void OnPing() { ++*calls_; }

private:
    PingEvent* ping_;
    int* calls_;
};

TEST(EventBusComponents, AListenerOfADestroyedComponentIsNeverCalledNorCounted) {
    Engine::World world;
    PingEvent ping;
    int calls = 0;
    Engine::GameObject* object = Engine::GameObject::Create("careless");
    // Adding the component to an active object runs OnEnable at once, so the listener is on the
    // bus before the dispatch.
    object->AddComponent<Careless>(&ping, &calls);
    ping.Dispatch();
    EXPECT_EQ(calls, 1);

    Engine::GameObject::Destroy(object);
    // The destruction is carried out in the course of this frame, and the entry no longer counts
    // after it.
    world.TickFrames(1);
    EXPECT_EQ(ping.ListenerCount(), 0);
    ping.Dispatch();  // would touch freed memory if the target were held raw
    EXPECT_EQ(calls, 1);

    // The new component may be given the address of the freed one. The old entry must not come
    // back to life for it, so the count is 1 and the calls go from 1 to 2.
    Engine::GameObject* next = Engine::GameObject::Create("next");
    next->AddComponent<Careless>(&ping, &calls);
    EXPECT_EQ(ping.ListenerCount(), 1);
    ping.Dispatch();
    EXPECT_EQ(calls, 2);
}

TEST(EventBusComponents, AComponentDestroyedByAnEarlierListenerIsSkippedInTheSameDispatch) {
    PingEvent ping;
    int calls = 0;
    auto victim = std::make_unique<Careless>(&ping, &calls);
    Log log;
    // The hook destroys the component while its entry is still ahead in the running dispatch, so a
    // target must be checked just before its call and not only when the dispatch starts.
    Probe killer{&log, "killer", [&] { victim.reset(); }};
    Probe after{&log, "after", {}};
    ping.AddListener(&killer, &Probe::OnPing);
    victim->OnEnable();  // unattached: enable by hand
    ping.AddListener(&after, &Probe::OnPing);

    ping.Dispatch();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(log, (Log{"killer", "after"}));
    // Three listeners were added; the dead one between the two probes is left out of the count.
    EXPECT_EQ(ping.ListenerCount(), 2);
}

}  // namespace
