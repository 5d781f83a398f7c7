#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace Sdk {

// Desktop pop-ups through the freedesktop notification daemon (libnotify),
// shown from a worker thread so a slow session bus never holds up a frame.
// Without a session bus, or in a build without libnotify, Show does
// nothing: the pop-up is a courtesy, the tray and trace are what count.
class DesktopPopups final {
public:
    explicit DesktopPopups(std::string appName);
    ~DesktopPopups();
    DesktopPopups(const DesktopPopups&) = delete;
    DesktopPopups& operator=(const DesktopPopups&) = delete;

    // True when this process can reach a desktop notification daemon at all.
    static bool SessionBusExists();
    void Show(std::string title, std::string body);

private:
    struct Popup {
        std::string title;
        std::string body;
    };
    void Run();
    void Display(const Popup& popup);

    std::string appName_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Popup> queue_;
    bool stopping_ = false;
    bool ready_ = false;    // the library started (worker thread only)
    bool failed_ = false;   // it said no once: stay quiet (worker thread only)
    std::thread worker_;
};

}  // namespace Sdk
