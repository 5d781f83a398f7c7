#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Engine {

// What a granted review-flow request hands back, to launch the flow with.
struct ReviewInfo {
    int requestNumber = 0;
};

// The store's in-app review service, in two steps as the phone has it: request
// a flow, then launch it with the info received. The service decides whether
// anything shows; the desktop shows nothing. Every step is recorded and traced
// ("review"); answers arrive on the main thread at the next frame start
// (through MainThreadQueue), or at once when no world is running. Main thread.
class ReviewService final {
public:
    // `info` is set on success; on failure it is none and `error` says why.
    using FlowRequested = std::function<void(std::optional<ReviewInfo> info, const std::string& error)>;

    static void RequestReviewFlow(FlowRequested done);
    static void LaunchReviewFlow(const ReviewInfo& info, std::function<void()> done);

    // Makes the following requests fail with `error` (none: succeed again).
    static void SetFailure(std::optional<std::string> error);
    static int requestCount();
    static int launchCount();
    static void Reset();
};

}  // namespace Engine
