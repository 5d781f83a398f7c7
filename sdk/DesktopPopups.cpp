/*
 * Takes pop-ups into a queue and shows them one at a time on a worker thread, which starts with
 * the first Show that finds a session bus. The mutex guards the queue and the stop flag, while
 * libnotify is called outside it, so a slow daemon does not block Show. After one failure the
 * worker goes on emptying the queue but shows nothing more.
 */
#include "sdk/DesktopPopups.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"

#ifdef WHISKERBY_HAVE_LIBNOTIFY
#include <libnotify/notify.h>
#endif

namespace Sdk {

DesktopPopups::DesktopPopups(std::string appName) : appName_(std::move(appName)) {}

DesktopPopups::~DesktopPopups() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // The join comes before ready_ is read, because the worker writes that flag without the lock.
    if (worker_.joinable()) worker_.join();
#ifdef WHISKERBY_HAVE_LIBNOTIFY
    if (ready_) notify_uninit();
#endif
}

bool DesktopPopups::SessionBusExists() {
#ifdef WHISKERBY_HAVE_LIBNOTIFY
    // Only a bus that is already there: asking for one could launch a daemon.
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    return runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec);
#else
    return false;
#endif
}

void DesktopPopups::Show(std::string title, std::string body) {
    if (!SessionBusExists()) return;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back({std::move(title), std::move(body)});
        // Tested under the lock, so two callers at once cannot both start a worker.
        if (!worker_.joinable()) worker_ = std::thread(&DesktopPopups::Run, this);
    }
    wake_.notify_one();
}

void DesktopPopups::Run() {
    for (;;) {
        Popup popup;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Stopping wins over a filled queue: pop-ups still waiting are dropped, and the
            // destructor waits for at most the one being shown.
            if (stopping_) return;
            popup = std::move(queue_.front());
            queue_.pop_front();
        }
        Display(popup);
    }
}

void DesktopPopups::Display([[maybe_unused]] const Popup& popup) {
#ifdef WHISKERBY_HAVE_LIBNOTIFY
    if (failed_) return;
    if (!ready_) ready_ = notify_init(appName_.c_str());
    if (!ready_) {
        failed_ = true;
        Engine::Log::Info("desktop notifications are not available");
        return;
    }
    NotifyNotification* shown = notify_notification_new(popup.title.c_str(), popup.body.c_str(), "dialog-information");
    GError* error = nullptr;
    if (!notify_notification_show(shown, &error)) {
        failed_ = true;
        Engine::Log::Info(std::string("desktop notifications are not available: ") +
                          (error ? error->message : "no daemon answered"));
        if (error) g_error_free(error);
    }
    g_object_unref(G_OBJECT(shown));
#endif
}

}  // namespace Sdk
