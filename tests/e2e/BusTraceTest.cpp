/*
 * Checks that signal dispatches land in the in-memory trace as "bus" entries while the BusTrace
 * observer is on, and how an event type becomes the entry's name. Trace and observer are reached
 * without an object, so one test's state would carry into the next; the fixture resets both around
 * each of its tests.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/platform/Trace.h"
#include "game/core/BusTrace.h"
#include "game/core/Events.h"
#include "game/core/Signals.h"

namespace {

using namespace Halvex::Plink;
using Engine::Trace;

namespace Outer::Inner {
template <class T>
struct Holder {};
}  // namespace Outer::Inner

class BusTraceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Trace::Clear();
        Trace::OpenInMemory();
    }
    void TearDown() override {
        BusTrace::TraceDispatches(false);
        Trace::Close();
        Trace::Clear();
    }
};

TEST_F(BusTraceTest, EveryDispatchIsABusEntryWithTheEventsClassName) {
    BusTrace::TraceDispatches(true);
    int heard = 0;
    struct Listener {
        int* heard;
        void OnChapter(std::int32_t) { ++*heard; }
    } listener{&heard};
    Signals::Get<OnChangeValueNameChapterr>().AddListener(&listener, &Listener::OnChapter);

    Signals::Get<BeforeWinEvent>().Dispatch();  // no listener: still traced
    Signals::Get<OnChangeValueNameChapterr>().Dispatch(3);
    // The listener is a local, so it has to leave the signal before the test returns and its
    // address goes stale.
    Signals::Get<OnChangeValueNameChapterr>().RemoveListener(&listener, &Listener::OnChapter);

    auto entries = Trace::Entries();
    // Stops here on a wrong count, since the lines below index entries 0 and 1.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]["kind"], "bus");
    EXPECT_EQ(entries[0]["name"], "BeforeWinEvent");
    EXPECT_EQ(entries[1]["name"], "OnChangeValueNameChapterr");
    EXPECT_EQ(heard, 1);
}

TEST_F(BusTraceTest, NothingIsRecordedWithoutTheObserverOrWithTheTraceClosed) {
    // One condition is missing each time: first the observer, then the open trace.
    Signals::Get<StartMovingEvent>().Dispatch();
    BusTrace::TraceDispatches(true);
    Trace::Close();
    Signals::Get<StartMovingEvent>().Dispatch();
    EXPECT_EQ(Trace::EntryCount(), 0u);
}

TEST(BusTrace, NamesDropNamespacesButKeepTemplateArguments) {
    EXPECT_EQ(BusTrace::NameOf(typeid(BeforeWinEvent)), "BeforeWinEvent");
    // Only the outer Outer::Inner:: goes; the qualifiers inside the angle brackets stay.
    EXPECT_EQ(BusTrace::NameOf(typeid(Outer::Inner::Holder<Halvex::Plink::StartMovingEvent>)),
              "Holder<Halvex::Plink::StartMovingEvent>");
    // Cached: the same string each time.
    EXPECT_EQ(&BusTrace::NameOf(typeid(BeforeWinEvent)), &BusTrace::NameOf(typeid(BeforeWinEvent)));
}

}  // namespace
