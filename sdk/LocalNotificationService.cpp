/*
 * Stands in for a phone's notification system: entries wait in a scheduled list until their fire
 * time, then move to a tray list, with trace records along the way. Calls that touch the stored
 * state go through Open first, which loads the file once and moves to the tray whatever fell due
 * meanwhile; Save writes changes back as a whole. While frames run, a hook calls DeliverDue, which
 * shows popups if they are on and posts entries to the listeners through the main-thread queue. An
 * entry is accepted only for a registered channel, so channels come before notifications.
 */
#include "sdk/LocalNotificationService.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/core/SmallFile.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/Trace.h"

namespace Sdk {

namespace {

using OrderedJson = nlohmann::ordered_json;
using Entry = LocalNotificationService::Entry;

LocalTime LocalNow() { return std::chrono::floor<std::chrono::microseconds>(Engine::DeviceClock::LocalNow()); }

// "yyyy-MM-dd HH:mm:ss" for any year a record can hold (the engine's
// formatter stops at the range of nanosecond clocks).
std::string Format(LocalTime time) {
    // Floor, not truncation: one second before 1970 belongs to day -1 and prints as 1969-12-31
    // 23:59:59, where rounding toward zero would give a negative clock.
    const auto day = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss clock{std::chrono::floor<std::chrono::seconds>(time - day)};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02ld:%02ld:%02ld", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<long>(clock.hours().count()), static_cast<long>(clock.minutes().count()),
                  static_cast<long>(clock.seconds().count()));
    return text;
}

void Record(std::string_view event, std::initializer_list<Engine::TraceField> fields) {
    if (!Engine::Trace::IsOn()) return;
    std::vector<Engine::TraceField> all{{"event", event}};
    all.insert(all.end(), fields.begin(), fields.end());
    Engine::Trace::Record(Engine::Trace::kNotification, all);
}

void RecordEntry(std::string_view event, const Entry& e) {
    const double in = std::chrono::duration<double>(e.record.fireTime - LocalNow()).count();
    Record(event, {{"id", e.id},
                   {"channel", e.channel},
                   {"title", e.record.title},
                   {"body", e.record.text},
                   {"fireTime", Format(e.record.fireTime)},
                   {"inSeconds", in}});
}

OrderedJson ToJson(const NotificationChannel& c) {
    // No pattern is written as null, which ChannelFrom tells apart from an empty list.
    OrderedJson pattern = c.vibrationPattern ? OrderedJson(*c.vibrationPattern) : OrderedJson(nullptr);
    return {{"id", c.id},
            {"name", c.name},
            {"description", c.description},
            {"importance", c.importance},
            {"canBypassDnd", c.canBypassDnd},
            {"canShowBadge", c.canShowBadge},
            {"enableLights", c.enableLights},
            {"enableVibration", c.enableVibration},
            {"vibrationPattern", pattern},
            {"lockScreenVisibility", c.lockScreenVisibility},
            {"group", c.group}};
}

// The fire time is written twice: as readable text, and as microseconds, the one EntryFrom reads
// back. Editing only the text changes nothing.
OrderedJson ToJson(const Entry& e) {
    const NotificationRecord& r = e.record;
    return {{"id", e.id},
            {"channel", e.channel},
            {"title", r.title},
            {"text", r.text},
            {"smallIcon", r.smallIcon},
            {"largeIcon", r.largeIcon},
            {"fireTime", Format(r.fireTime)},
            {"fireTimeMicroseconds", r.fireTime.time_since_epoch().count()},
            {"number", r.number},
            {"shouldAutoCancel", r.shouldAutoCancel},
            {"intentData", r.intentData}};
}

// Whole numbers only: a float such as 1e25 converted to an integer is undefined.
int64_t Int64(const OrderedJson& value, const char* what) {
    if (!value.is_number_integer()) throw std::invalid_argument(std::string(what) + " is not a whole number");
    // The parser stores non-negative numbers as unsigned: 9223372036854775808 is a whole number
    // yet one past the int64 maximum, and would come out negative without this test.
    if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
        throw std::out_of_range(std::string(what) + " is out of range");
    }
    return value.get<int64_t>();
}

int32_t Int32(const OrderedJson& j, const char* key) {
    const int64_t value = Int64(j.at(key), key);
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
        throw std::out_of_range(std::string(key) + " is out of range");
    }
    return static_cast<int32_t>(value);
}

// The readers throw on anything malformed; Load turns that into an empty start.
NotificationChannel ChannelFrom(const OrderedJson& j) {
    // Each field must be present: at() throws on a missing key and get() on a wrong type, so one
    // bad channel rejects the entire file.
    NotificationChannel c;
    c.id = j.at("id").get<std::string>();
    c.name = j.at("name").get<std::string>();
    c.description = j.at("description").get<std::string>();
    c.importance = Int32(j, "importance");
    c.canBypassDnd = j.at("canBypassDnd").get<bool>();
    c.canShowBadge = j.at("canShowBadge").get<bool>();
    c.enableLights = j.at("enableLights").get<bool>();
    c.enableVibration = j.at("enableVibration").get<bool>();
    if (const OrderedJson& pattern = j.at("vibrationPattern"); !pattern.is_null()) {
        if (!pattern.is_array()) throw std::invalid_argument("vibrationPattern is not a list");
        // Set before the loop, so an empty list in the file stays an empty pattern instead of
        // becoming none.
        c.vibrationPattern.emplace();
        for (const OrderedJson& step : pattern) c.vibrationPattern->push_back(Int64(step, "vibrationPattern"));
    }
    c.lockScreenVisibility = Int32(j, "lockScreenVisibility");
    c.group = j.at("group").get<std::string>();
    return c;
}

Entry EntryFrom(const OrderedJson& j) {
    Entry e;
    e.id = Int32(j, "id");
    e.channel = j.at("channel").get<std::string>();
    e.record.title = j.at("title").get<std::string>();
    e.record.text = j.at("text").get<std::string>();
    e.record.smallIcon = j.at("smallIcon").get<std::string>();
    e.record.largeIcon = j.at("largeIcon").get<std::string>();
    e.record.fireTime = LocalTime(std::chrono::microseconds(Int64(j.at("fireTimeMicroseconds"), "fireTimeMicroseconds")));
    e.record.number = Int32(j, "number");
    e.record.shouldAutoCancel = j.at("shouldAutoCancel").get<bool>();
    e.record.intentData = j.at("intentData").get<std::string>();
    return e;
}

// Keeps ids unique within a list; the new entry goes to the end even when it takes the place of an
// old one.
void Replace(std::vector<Entry>& entries, Entry entry) {
    std::erase_if(entries, [&](const Entry& e) { return e.id == entry.id; });
    entries.push_back(std::move(entry));
}

bool Remove(std::vector<Entry>& entries, int32_t id) {
    return std::erase_if(entries, [id](const Entry& e) { return e.id == id; }) > 0;
}

}  // namespace

LocalNotificationService::LocalNotificationService(std::filesystem::path file)
    : file_(std::move(file)), self_(std::make_shared<LocalNotificationService*>(this)) {
    frameHook_ = std::make_shared<NotificationServiceFrames::Hook>([this] { DeliverDue(true); });
}

// Releasing self_ is what tells callbacks still in the queue that the service is gone: their weak
// pointers no longer lock.
LocalNotificationService::~LocalNotificationService() = default;

void LocalNotificationService::WatchFrames() {
    if (!Engine::World::HasCurrent()) return;
    Engine::World& world = Engine::World::Current();
    world.System<NotificationServiceFrames>().Watch(frameHook_);
    world.System<Engine::MainThreadQueue>();  // there before the first delivery posts to it
}

void LocalNotificationService::Open() {
    // Ahead of the opened_ test, so that a call made under a world registers with that world, even
    // if the service was first opened without one.
    WatchFrames();
    if (opened_) return;
    // Set before loading, so a file that cannot be read is not tried again on each call.
    opened_ = true;
    if (file_.empty()) file_ = Engine::DataFolder::Path() / DefaultFileName;
    if (!Load()) return;
    // The phone kept delivering while the game was not running.
    const LocalTime now = LocalNow();
    std::vector<Entry> due;
    // The predicate copies a due entry aside and then yields true through the comma, so collecting
    // and erasing happen in one pass. At 12:00, an entry for 11:59 moves and one for 12:01 stays.
    std::erase_if(scheduled_, [&](const Entry& e) { return e.record.fireTime <= now && (due.push_back(e), true); });
    for (Entry& e : due) {
        RecordEntry("tray", e);
        // No listener is told of these, unlike entries that fall due during a frame.
        Replace(tray_, std::move(e));
    }
    if (!due.empty()) Save();
}

bool LocalNotificationService::Load() {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return false;
    std::string error;
    const std::optional<std::string> text = Engine::SmallFile::Read(file_, error);
    try {
        if (!text) throw std::runtime_error(error);
        std::string problem;
        const std::optional<OrderedJson> parsed = Engine::BoundedJson::Parse<OrderedJson>(*text, problem);
        if (!parsed) throw std::runtime_error(problem);
        const OrderedJson& root = *parsed;
        // Everything is read into locals first and moved into the members only at the end, so a
        // file that breaks halfway leaves them untouched.
        std::map<std::string, NotificationChannel> channels;
        for (const OrderedJson& c : root.at("channels")) {
            NotificationChannel channel = ChannelFrom(c);
            channels[channel.id] = std::move(channel);
        }
        std::vector<Entry> scheduled, tray;
        for (const OrderedJson& e : root.at("scheduled")) scheduled.push_back(EntryFrom(e));
        for (const OrderedJson& e : root.at("tray")) tray.push_back(EntryFrom(e));
        const int32_t nextId = Int32(root, "nextId");
        channels_ = std::move(channels), scheduled_ = std::move(scheduled), tray_ = std::move(tray);
        nextId_ = std::max<int32_t>(nextId, 1);
        return true;
    } catch (const std::exception& e) {
        Engine::Log::Error("notification service: cannot read " + file_.string() + " (" + e.what() +
                           "); starting with no channels or notifications");
        return false;
    }
}

void LocalNotificationService::Save() const {
    // The empty arrays matter: Load requires all three keys, and a list without entries would
    // otherwise leave its key out.
    OrderedJson root{{"nextId", nextId_}, {"channels", OrderedJson::array()}, {"scheduled", OrderedJson::array()}, {"tray", OrderedJson::array()}};
    for (const auto& [id, channel] : channels_) root["channels"].push_back(ToJson(channel));
    for (const Entry& e : scheduled_) root["scheduled"].push_back(ToJson(e));
    for (const Entry& e : tray_) root["tray"].push_back(ToJson(e));
    // Written aside and renamed over, so a crash leaves the old state or the new.
    // One name per process: two copies sharing a folder never write into each other's.
    std::filesystem::path temporary = file_;
    temporary += ".tmp." + std::to_string(getpid());
    {
        // The inner scope closes the file before the rename, and a failed write returns with the
        // old file still in place.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << root.dump(2) << '\n';
        if (!out.flush()) {
            Engine::Log::Error("notification service: cannot write " + temporary.string());
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file_, ec);
    if (ec) Engine::Log::Error("notification service: cannot replace " + file_.string() + ": " + ec.message());
}

void LocalNotificationService::RegisterNotificationChannel(const NotificationChannel& channel) {
    Open();
    channels_[channel.id] = channel;
    Record("channel", {{"id", channel.id}, {"name", channel.name}, {"importance", channel.importance}});
    Save();
}

bool LocalNotificationService::Accepts(const std::string& channel, const NotificationRecord& record) {
    Open();
    if (channels_.count(channel)) return true;
    // A phone drops these too; say so, since nothing else will.
    Record("dropped", {{"channel", channel}, {"title", record.title}, {"reason", "no such channel"}});
    return false;
}

// The trace record comes before the move, which gives the entry away. A waiting entry with the
// same id is replaced, and a fire time already past is accepted and falls due at the next check.
void LocalNotificationService::Schedule(Entry entry) {
    RecordEntry("send", entry);
    Replace(scheduled_, std::move(entry));
    Save();
}

std::optional<int32_t> LocalNotificationService::SendNotification(const NotificationRecord& record,
                                                                  const std::string& channel) {
    if (!Accepts(channel, record)) return std::nullopt;
    // Both lists count, since delivery replaces a tray entry with the same id. With nextId_ at 5,
    // id 5 scheduled and 6 in the tray, the search settles on 7 and leaves nextId_ at 8.
    auto taken = [this](int32_t id) {
        auto same = [id](const Entry& e) { return e.id == id; };
        return std::any_of(scheduled_.begin(), scheduled_.end(), same) || std::any_of(tray_.begin(), tray_.end(), same);
    };
    while (taken(nextId_)) nextId_ = nextId_ == std::numeric_limits<int32_t>::max() ? 1 : nextId_ + 1;
    const int32_t id = nextId_;
    // Moved on before Schedule saves, so the file already holds the next number; after 2147483647
    // the count returns to 1.
    nextId_ = id == std::numeric_limits<int32_t>::max() ? 1 : id + 1;
    Schedule({id, channel, record});
    return id;
}

// Takes the id as given and leaves the automatic counter alone, which steps over it while it is in
// use. A tray entry with the same id stays until the new one is delivered.
bool LocalNotificationService::SendNotificationWithExplicitID(const NotificationRecord& record,
                                                              const std::string& channel, int32_t id) {
    if (!Accepts(channel, record)) return false;
    Schedule({id, channel, record});
    return true;
}

void LocalNotificationService::CancelScheduledNotification(int32_t id) {
    Open();
    const bool found = Remove(scheduled_, id);
    Record("cancel", {{"id", id}, {"found", found}});
    if (found) Save();
}

void LocalNotificationService::CancelDisplayedNotification(int32_t id) {
    Open();
    const bool found = Remove(tray_, id);
    Record("dismiss", {{"id", id}, {"found", found}});
    if (found) Save();
}

void LocalNotificationService::CancelAllScheduledNotifications() {
    Open();
    Record("cancel-all", {{"count", scheduled_.size()}});
    scheduled_.clear();
    Save();
}

void LocalNotificationService::CancelAllDisplayedNotifications() {
    Open();
    Record("dismiss-all", {{"count", tray_.size()}});
    tray_.clear();
    Save();
}

std::optional<NotificationIntent> LocalNotificationService::GetLastNotificationIntent() {
    Open();
    // Set by OpenFromTray alone and not part of what Save writes, so it does not outlast the
    // process.
    return lastIntent_;
}

bool LocalNotificationService::OpenFromTray(int32_t id) {
    Open();
    const auto it = std::find_if(tray_.begin(), tray_.end(), [id](const Entry& e) { return e.id == id; });
    if (it == tray_.end()) return false;
    // Copied before the erase below, which invalidates the iterator. Entries without
    // shouldAutoCancel stay in the tray and can be opened again.
    lastIntent_ = NotificationIntent{it->id, it->channel, it->record};
    Record("opened", {{"id", id}});
    if (it->record.shouldAutoCancel) {
        tray_.erase(it);
        Save();
    }
    return true;
}

NotificationService::Token LocalNotificationService::AddNotificationReceived(Received received) {
    Open();
    receivers_[nextToken_] = std::move(received);
    return nextToken_++;
}

void LocalNotificationService::RemoveNotificationReceived(Token token) { receivers_.erase(token); }

// Acts only on the step from background to foreground; a repeated false does nothing. Entries
// found due then go to the tray without popups or listeners.
void LocalNotificationService::AppInBackground(bool inBackground) {
    Open();
    // Coming back: what fell due while no frame ran was shown in the tray
    // then, when the app could not hear of it.
    if (inBackground_ && !inBackground) DeliverDue(false);
    inBackground_ = inBackground;
}

void LocalNotificationService::ShowDesktopPopups(bool show) {
    if (!show) popups_.reset();
    if (show && !popups_) popups_ = std::make_unique<DesktopPopups>("Whiskerby");
}

const std::map<std::string, NotificationChannel>& LocalNotificationService::Channels() {
    Open();
    return channels_;
}

const std::vector<Entry>& LocalNotificationService::Scheduled() {
    Open();
    return scheduled_;
}

const std::vector<Entry>& LocalNotificationService::Tray() {
    Open();
    return tray_;
}

void LocalNotificationService::DeliverDue(bool received) {
    // Runs on frames, so it leaves early when there is nothing to do; before Open the list has not
    // been loaded.
    if (!opened_ || scheduled_.empty()) return;
    const LocalTime now = LocalNow();
    std::vector<Entry> due;
    std::erase_if(scheduled_, [&](const Entry& e) { return e.record.fireTime <= now && (due.push_back(e), true); });
    if (due.empty()) return;
    // Listeners hear the earliest first, whatever the order of scheduling: entries for 12:00:05
    // and 12:00:03 caught in one check go out as 03, then 05.
    std::sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) { return a.record.fireTime < b.record.fireTime; });
    for (Entry& e : due) {
        RecordEntry(received ? "delivered" : "tray", e);
        if (received) {
            if (popups_) popups_->Show(e.record.title, e.record.text);
            PostReceived({e.id, e.channel, e.record});
        }
        // Last, because the move gives e away, and the popup and the listeners' copy need its
        // contents.
        Replace(tray_, std::move(e));
    }
    Save();
}

void LocalNotificationService::PostReceived(const NotificationIntent& intent) {
    if (!Engine::World::HasCurrent()) return;
    // The queue may run this after the service is destroyed; the weak pointer then fails to lock
    // and the intent is dropped.
    std::weak_ptr<LocalNotificationService*> self = self_;
    Engine::World::Current().System<Engine::MainThreadQueue>().Post([self, intent] {
        if (const auto alive = self.lock()) (*alive)->RaiseReceived(intent);
    });
}

void LocalNotificationService::RaiseReceived(const NotificationIntent& intent) {
    // A copy: a listener may remove itself.
    const std::map<Token, Received> receivers = receivers_;
    // Called in token order, the earliest added first. A listener removed during the round is
    // still called in it, because the copy holds it.
    for (const auto& [token, received] : receivers) received(intent);
}

}  // namespace Sdk
