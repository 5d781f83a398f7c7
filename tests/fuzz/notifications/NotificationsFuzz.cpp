#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "game/notifications/AndroidNotificationsPlatform.h"
#include "game/notifications/DefaultSerializer.h"
#include "game/notifications/PendingNotification.h"
#include "sdk/LocalNotificationService.h"

// The two files of reminders the game reads back: the manager's pending
// queue (binary) and the notification service's state (JSON). The first
// byte picks which one the rest of the input is.
namespace {

using Halvex::Notifications::DefaultSerializer;
using Halvex::Notifications::PendingNotification;
using Halvex::Notifications::Android::AndroidNotificationsPlatform;

std::filesystem::path Scratch() {
    static const std::filesystem::path dir = [] {
        std::filesystem::path d = std::filesystem::temp_directory_path() / ("whiskerby-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

void Queue(std::string_view bytes) {
    Sdk::LocalNotificationService service(Scratch() / "queue-service.json");
    AndroidNotificationsPlatform platform(service);
    std::string error;
    const auto decoded = DefaultSerializer::Decode(bytes, platform, error);
    if (!decoded) {
        if (error.empty()) __builtin_trap();  // a refusal always says why
        return;
    }
    // What was read writes back as a queue that reads again.
    std::vector<std::shared_ptr<PendingNotification>> pending;
    for (const auto& n : *decoded) pending.push_back(std::make_shared<PendingNotification>(n));
    if (!DefaultSerializer::Decode(DefaultSerializer::Encode(pending), platform, error)) __builtin_trap();
}

void ServiceState(std::string_view bytes) {
    const std::filesystem::path file = Scratch() / "notification-service.json";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    Sdk::LocalNotificationService service(file);
    (void)service.Channels();
    (void)service.Scheduled();
    (void)service.Tray();
    (void)service.GetLastNotificationIntent();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1)
        ServiceState(rest);
    else
        Queue(rest);
    return 0;
}
