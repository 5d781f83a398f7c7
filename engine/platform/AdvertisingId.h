#pragma once

#include <functional>
#include <string>

namespace Engine {

// The phone's advertising identifier. The desktop answers every request with
// a fixed fake id and the tracking flag, from a worker thread through the
// main-thread queue as the phone does, so the answer arrives at the start of
// the next frame. Requests are counted. Main thread.
class AdvertisingId final {
public:
    using Callback = std::function<void(const std::string& advertisingId, bool trackingEnabled,
                                        const std::string& error)>;
    static constexpr const char* kFakeId = "5f0c9a7e-3b1d-4e62-9a8f-2c7d41b0e9a3";

    // False, with no callback, when no world is running to deliver the answer.
    static bool RequestAsync(Callback callback);

    static void SetTrackingEnabled(bool enabled);
    static int requestCount();
    static void Reset();
};

}  // namespace Engine
