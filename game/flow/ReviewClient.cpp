#include "game/flow/ReviewClient.h"

#include <string>

namespace Halvex::Plink {

namespace {

// Answers may come after this component is gone: the callbacks write here,
// never into the component.
struct ReviewRequest {
    bool answered = false;
    bool failed = false;
    std::optional<Engine::ReviewInfo> info;
    bool flowEnded = false;
};

}  // namespace

Engine::Routine ReviewClient::RequestReview() {
    auto request = std::make_shared<ReviewRequest>();
    Engine::ReviewService::RequestReviewFlow([request](std::optional<Engine::ReviewInfo> info, const std::string&) {
        request->answered = true;
        request->failed = !info;
        request->info = info;
    });
    // Named awaiters: g++ 12 destroys a temporary awaiter holding a capture twice.
    Engine::WaitUntil answered{[request] { return request->answered; }};
    co_await answered;
    if (request->failed) co_return;
    reviewInfo = request->info;
    Engine::ReviewService::LaunchReviewFlow(*reviewInfo, [request] { request->flowEnded = true; });
    Engine::WaitUntil ended{[request] { return request->flowEnded; }};
    co_await ended;
    reviewInfo.reset();
}

}  // namespace Halvex::Plink
