#include "engine/platform/ReviewService.h"

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/Trace.h"

namespace Engine {

namespace {
struct ReviewState {
    int requests = 0;
    int launches = 0;
    std::optional<std::string> failure;
};

ReviewState& State() {
    static ReviewState state;
    return state;
}

void Answer(std::function<void()> answer) {
    if (World::HasCurrent()) {
        World::Current().System<MainThreadQueue>().Post(std::move(answer));
    } else {
        answer();
    }
}
}  // namespace

void ReviewService::RequestReviewFlow(FlowRequested done) {
    ReviewState& s = State();
    int number = ++s.requests;
    std::optional<std::string> failure = s.failure;
    if (Trace::IsOn()) {
        Trace::Record(Trace::kReview, {{"step", "request"}, {"ok", !failure.has_value()}});
    }
    if (!done) return;
    Answer([done = std::move(done), number, failure] {
        if (failure) {
            done(std::nullopt, *failure);
        } else {
            done(ReviewInfo{number}, "");
        }
    });
}

void ReviewService::LaunchReviewFlow(const ReviewInfo& info, std::function<void()> done) {
    ++State().launches;
    if (Trace::IsOn()) Trace::Record(Trace::kReview, {{"step", "launch"}, {"request", info.requestNumber}});
    if (done) Answer(std::move(done));
}

void ReviewService::SetFailure(std::optional<std::string> error) { State().failure = std::move(error); }

int ReviewService::requestCount() { return State().requests; }

int ReviewService::launchCount() { return State().launches; }

void ReviewService::Reset() { State() = ReviewState{}; }

}  // namespace Engine
