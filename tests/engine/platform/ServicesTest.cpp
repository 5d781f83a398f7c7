/*
 * The tests cover the platform services whose answers arrive through a World's frames, and the
 * static ones beside them. MainThreadQueue takes callbacks from other threads and runs them at the
 * start of a frame; the advertising id and review services also answer on a later tick, so the
 * tests request, tick and then look. Probe is a component that writes its callbacks to a shared
 * log, which makes their order visible. AppLifecycle reports at once, without a tick.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/AdvertisingId.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/ReviewService.h"
#include "engine/platform/Trace.h"

using namespace Engine;

namespace {

// Notes what it sees, so tests can tell where in the frame a callback ran.
class Probe final : public Component {
public:
    // The log is borrowed and has to outlive the component.
    explicit Probe(std::vector<std::string>* log) : log_(log) {}
    void Update() override { log_->push_back("Update"); }
    void OnApplicationFocus(bool focus) override { log_->push_back(focus ? "focus" : "unfocus"); }
    void OnApplicationPause(bool paused) override { log_->push_back(paused ? "pause" : "resume"); }

private:
    std::vector<std::string>* log_;
};

class ServicesTest : public ::testing::Test {
protected:
    // These services keep static state that outlives the World, so forced answers, failures and
    // counts would reach the next test.
    void TearDown() override {
        ReviewService::Reset();
        AdvertisingId::Reset();
        Reachability::Reset();
        Trace::Close();
        Trace::Clear();
    }
    std::vector<std::string> log;
    // Declared after the log, so it is destroyed first: probes it still owns never hold a pointer
    // to a dead vector.
    World world;
};

TEST_F(ServicesTest, CallbackPostedFromAnotherThreadRunsOnTheMainThreadAtTheNextFrameStart) {
    GameObject::Create("probe")->AddComponent<Probe>(&log);
    // One frame gets the probe running, and clearing the log afterwards leaves the later
    // comparisons with nothing but the frames under test.
    world.TickFrames(1);
    log.clear();

    // The poster is fetched here, on the main thread, so that the worker touches neither the World
    // nor its systems.
    MainThreadQueue::Poster poster = world.System<MainThreadQueue>().poster();
    std::thread::id ranOn;
    std::thread worker([&] {
        poster.Post([&] {
            ranOn = std::this_thread::get_id();
            log.push_back("callback");
            // Posting from inside a running callback must neither block nor extend the current
            // round: this entry waits for the following frame. Otherwise a callback that reposts
            // itself would hold up the frame for ever.
            poster.Post([&] { log.push_back("posted by the callback"); });
        });
    });
    // Joining first makes the check below certain: the post has been made, and still nothing has
    // run.
    worker.join();
    EXPECT_TRUE(log.empty()) << "nothing runs before the frame";

    world.TickFrames(1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(log, (std::vector<std::string>{"callback", "Update"}));
    world.TickFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"callback", "Update", "posted by the callback", "Update"}));
}

TEST_F(ServicesTest, PostingAfterTheWorldEndedIsDroppedAndAThrowingCallbackDoesNotStopTheOthers) {
    // It is declared outside the block so that the poster outlives the World it came from.
    std::optional<MainThreadQueue::Poster> late;
    {
        World inner;
        late = inner.System<MainThreadQueue>().poster();
        // This one is posted in time, but the World ends without a tick. The post after the block
        // comes too late altogether; neither may run.
        late->Post([] { FAIL() << "a callback of an ended world ran"; });
    }
    late->Post([] { FAIL() << "a callback of an ended world ran"; });

    MainThreadQueue& queue = world.System<MainThreadQueue>();
    int ran = 0;
    // The throwing callback is queued first, so the count reaches 1 only if the queue carries on
    // after the exception.
    queue.Post([] { throw std::runtime_error("service failed"); });
    queue.Post([&] { ++ran; });
    world.TickFrames(1);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(queue.pending(), 0u);
}

TEST_F(ServicesTest, AdvertisingIdAnswersNextFrameWithAStableFakeId) {
    std::vector<std::string> answers;
    AdvertisingId::SetTrackingEnabled(false);
    auto callback = [&](const std::string& id, bool tracking, const std::string& error) {
        answers.push_back(id + " " + (tracking ? "True" : "False") + " " + error);
    };
    // Two requests before one frame must give two answers and a count of 2; they are not merged.
    ASSERT_TRUE(AdvertisingId::RequestAsync(callback));
    ASSERT_TRUE(AdvertisingId::RequestAsync(callback));
    EXPECT_TRUE(answers.empty());
    world.TickFrames(1);
    // Appended, not added: with precompiled headers g++ 12 sees a false array overrun in the sum.
    const std::string expected = std::string(AdvertisingId::kFakeId).append(" False ");
    EXPECT_EQ(answers, (std::vector<std::string>{expected, expected}));
    EXPECT_EQ(AdvertisingId::requestCount(), 2);
}

TEST_F(ServicesTest, ReviewFlowIsRequestedThenLaunchedAndAFailureStopsIt) {
    Trace::OpenInMemory();
    std::vector<std::string> steps;
    ReviewService::RequestReviewFlow([&](std::optional<ReviewInfo> info, const std::string& error) {
        ASSERT_TRUE(info) << error;
        steps.push_back("granted");
        // This runs inside the answer to the request, so the launch answers one frame later:
        // "granted" after the first tick, "launched" after the second.
        ReviewService::LaunchReviewFlow(*info, [&] { steps.push_back("launched"); });
    });
    world.TickFrames(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"granted"}));
    world.TickFrames(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"granted", "launched"}));

    ReviewService::SetFailure("no store");
    ReviewService::RequestReviewFlow([&](std::optional<ReviewInfo> info, const std::string& error) {
        EXPECT_FALSE(info);
        steps.push_back(error);
    });
    // The failure needs one frame; the second gives a wrongly started launch the time to show up.
    world.TickFrames(2);
    EXPECT_EQ(steps.back(), "no store");
    EXPECT_EQ(ReviewService::requestCount(), 2);
    EXPECT_EQ(ReviewService::launchCount(), 1);

    // Each entry becomes "kind:step". The failed request is traced like the first, and no second
    // launch follows it.
    std::vector<std::string> traced;
    for (const auto& entry : Trace::Entries()) traced.push_back(entry["kind"].get<std::string>() + ":" + entry["step"].get<std::string>());
    EXPECT_EQ(traced, (std::vector<std::string>{"review:request", "review:launch", "review:request"}));
}

TEST_F(ServicesTest, BackgroundAndForegroundReportFocusAndPauseInThePhonesOrderOnce) {
    GameObject::Create("probe")->AddComponent<Probe>(&log);
    AppLifecycle& app = world.System<AppLifecycle>();
    app.GoToBackground(world);
    // Repeating each call checks that only a change of state is reported: four calls leave four
    // log entries, two for each direction.
    app.GoToBackground(world);
    EXPECT_TRUE(app.inBackground());
    app.ReturnToForeground(world);
    app.ReturnToForeground(world);
    EXPECT_EQ(log, (std::vector<std::string>{"unfocus", "pause", "resume", "focus"}));
}

TEST_F(ServicesTest, ReachabilityCanBeForcedEitherWayUntilReset) {
    Reachability::Force(false);
    EXPECT_FALSE(Reachability::IsReachable());
    Reachability::Force(true);
    EXPECT_TRUE(Reachability::IsReachable());
    Reachability::Force(false);
    Reachability::Reset();
    Reachability::IsReachable();  // the machine's answer, whatever it is; must not throw
}

}  // namespace
