/*
 * Plays the review service from one process-wide state: both steps count the call, trace it, and
 * hand the caller's callback to Answer, which decides when it runs. A launch is not checked
 * against an earlier request.
 */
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

ReviewState& ReviewStore() {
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
    ReviewState& s = ReviewStore();
    // Numbers start at 1, so the default 0 in ReviewInfo never names a real request.
    int number = ++s.requests;
    // The failure is copied now, so a SetFailure between this request and its delayed answer does
    // not change the outcome.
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
    ++ReviewStore().launches;
    if (Trace::IsOn()) Trace::Record(Trace::kReview, {{"step", "launch"}, {"request", info.requestNumber}});
    if (done) Answer(std::move(done));
}

void ReviewService::SetFailure(std::optional<std::string> error) { ReviewStore().failure = std::move(error); }

int ReviewService::requestCount() { return ReviewStore().requests; }

int ReviewService::launchCount() { return ReviewStore().launches; }

// Numbering restarts at 1. Answers already queued carry their own copies and still run.
void ReviewService::Reset() { ReviewStore() = ReviewState{}; }

}  // namespace Engine
