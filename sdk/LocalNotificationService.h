#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/DesktopPopups.h"
#include "sdk/NotificationService.h"
#include "sdk/NotificationServiceFrames.h"

namespace Sdk {

// Stands in for the phone's notification service on the desktop.
//
// Its channels, scheduled notifications, tray and next id are kept in a
// JSON file in the data folder (written whole through a temporary file), so
// they outlive the run as on a phone. At the start of every frame of the
// current world it delivers what the device clock says is due: into the
// tray, a desktop pop-up when asked for and possible, and "received" on the
// main-thread queue. What came due while the game was not running, or away
// without frames, is found in the tray instead, without "received". Every
// operation is traced ("notification"). Main thread.
class LocalNotificationService final : public NotificationService {
public:
    static constexpr std::string_view DefaultFileName = "notification-service.json";

    struct Entry {
        int32_t id = 0;
        std::string channel;
        NotificationRecord record;
    };

    // The state file; empty: DefaultFileName in the data folder, found on first use.
    explicit LocalNotificationService(std::filesystem::path file = {});
    ~LocalNotificationService() override;

    void RegisterNotificationChannel(const NotificationChannel& channel) override;
    std::optional<int32_t> SendNotification(const NotificationRecord& record, const std::string& channel) override;
    bool SendNotificationWithExplicitID(const NotificationRecord& record, const std::string& channel,
                                        int32_t id) override;
    void CancelScheduledNotification(int32_t id) override;
    void CancelDisplayedNotification(int32_t id) override;
    void CancelAllScheduledNotifications() override;
    void CancelAllDisplayedNotifications() override;
    std::optional<NotificationIntent> GetLastNotificationIntent() override;
    Token AddNotificationReceived(Received received) override;
    void RemoveNotificationReceived(Token token) override;
    void AppInBackground(bool inBackground) override;

    // The player opens a notification from the tray: it becomes the last
    // intent and, when it cancels itself, leaves the tray. False when it is not there.
    bool OpenFromTray(int32_t id);
    // Pop-ups on the desktop for what is delivered while the game runs.
    void ShowDesktopPopups(bool show);

    // What the service holds, for tests and the trace.
    const std::map<std::string, NotificationChannel>& Channels();
    const std::vector<Entry>& Scheduled();
    const std::vector<Entry>& Tray();

    // Delivers what is due now; `received` says whether the app hears of it.
    void DeliverDue(bool received);

private:
    void Open();
    bool Load();
    void Save() const;
    bool Accepts(const std::string& channel, const NotificationRecord& record);
    void Schedule(Entry entry);
    void PostReceived(const NotificationIntent& intent);
    void RaiseReceived(const NotificationIntent& intent);
    void WatchFrames();

    std::filesystem::path file_;
    bool opened_ = false;
    std::map<std::string, NotificationChannel> channels_;
    std::vector<Entry> scheduled_;
    std::vector<Entry> tray_;
    int32_t nextId_ = 1;
    std::optional<NotificationIntent> lastIntent_;
    std::map<Token, Received> receivers_;
    Token nextToken_ = 1;
    bool inBackground_ = false;
    std::unique_ptr<DesktopPopups> popups_;
    std::shared_ptr<NotificationServiceFrames::Hook> frameHook_;
    std::shared_ptr<LocalNotificationService*> self_;  // posted callbacks check it is still there
};

}  // namespace Sdk
