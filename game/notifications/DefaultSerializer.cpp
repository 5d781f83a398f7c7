/*
 * Stores pending notifications in a compact binary file: a version byte, a count, then the records
 * one after another, with integers in little-endian order and strings behind a variable-length
 * size. `Encode` and `Decode` must agree on field order, so a change to one needs the same change
 * in the other and a new version. Decoding is all or nothing: one bad record or stray byte rejects
 * the whole file. `Serialize` and `Deserialize` add the file handling and the logging.
 */
#include "game/notifications/DefaultSerializer.h"

#include <unistd.h>

#include <cstring>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/SmallFile.h"

namespace Halvex::Notifications {

namespace {

// Ticks of 0001-01-01 00:00 .. 9999-12-31 23:59:59.9999999, and of 1970-01-01.
constexpr int64_t kMaxTicks = 3155378975999999999;
constexpr int64_t kUnixEpochTicks = 621355968000000000;
// has id, four empty strings, has badge, ticks.
constexpr size_t kSmallestRecord = 1 + 4 + 1 + 8;

template <class T>
void PutLittle(std::string& out, T value) {
    // Going through the unsigned type keeps the shifts well defined for negative values. An
    // `int32_t` of 300 becomes the bytes 2C 01 00 00.
    auto bits = static_cast<std::make_unsigned_t<T>>(value);
    for (size_t i = 0; i < sizeof(T); ++i) out += static_cast<char>((bits >> (8 * i)) & 0xFF);
}

void PutString(std::string& out, const std::string& text) {
    auto size = static_cast<uint32_t>(text.size());
    // Seven bits per byte, lowest first, with the high bit meaning that more follow: a size of 200
    // is written as C8 01. The loop runs at least once, so an empty string still takes one zero
    // byte.
    do {
        const auto group = static_cast<uint8_t>(size & 0x7F);
        size >>= 7;
        out += static_cast<char>(size ? group | 0x80 : group);
    } while (size);
    out += text;
}

// A tick is 100 ns, hence ten to the microsecond. No time gives 0, which reads back as the first
// moment of year 1 and not as an empty value.
int64_t TicksOf(const std::optional<LocalDateTime>& time) {
    if (!time) return 0;
    return kUnixEpochTicks + time->time_since_epoch().count() * 10;
}

// Reads through `bytes` from the front; every read says whether the bytes were there.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    size_t left() const { return bytes_.size(); }

    template <class T>
    bool Little(T& value) {
        // A failed read consumes nothing and leaves `value` untouched.
        if (bytes_.size() < sizeof(T)) return false;
        std::make_unsigned_t<T> bits = 0;
        for (size_t i = 0; i < sizeof(T); ++i) bits |= std::make_unsigned_t<T>(uint8_t(bytes_[i])) << (8 * i);
        value = static_cast<T>(bits);
        bytes_.remove_prefix(sizeof(T));
        return true;
    }
    bool Bool(bool& value) {
        uint8_t byte = 0;
        // Bytes other than 0 and 1 are refused, which catches a reader that has slipped out of
        // step with the data.
        if (!Little(byte) || byte > 1) return false;
        value = byte == 1;
        return true;
    }
    bool String(std::string& text) {
        uint32_t size = 0;
        for (int shift = 0;; shift += 7) {
            uint8_t byte = 0;
            // Five groups hold 32 bits; a longer prefix is not a length.
            if (shift > 28 || !Little(byte)) return false;
            size |= uint32_t(byte & 0x7F) << shift;
            if (!(byte & 0x80)) break;
        }
        // The size comes from the file, so it is compared with what is left before any memory is
        // taken for the text.
        if (size > bytes_.size()) return false;
        text.assign(bytes_.substr(0, size));
        bytes_.remove_prefix(size);
        return true;
    }

private:
    std::string_view bytes_;
};

// Reads and checks the whole record before touching `n`, so a malformed one leaves the
// notification unchanged. The reads follow the order of `Encode`, and an optional number is read
// only when its flag is set.
bool ReadRecord(Reader& in, IGameNotification& n, std::string& error) {
    bool hasId = false, hasBadge = false;
    int32_t id = 0, badge = 0;
    int64_t ticks = 0;
    std::string title, body, subtitle, group;
    if (!in.Bool(hasId) || (hasId && !in.Little(id)) || !in.String(title) || !in.String(body) ||
        !in.String(subtitle) || !in.String(group) || !in.Bool(hasBadge) || (hasBadge && !in.Little(badge)) ||
        !in.Little(ticks)) {
        return (error = "a record is cut short or malformed"), false;
    }
    // Checked before the epoch is subtracted, which keeps that arithmetic within 64 bits.
    if (ticks < 0 || ticks > kMaxTicks) return (error = "a delivery time is out of range"), false;
    if (hasId) n.SetId(id);
    n.SetTitle(std::move(title));
    n.SetBody(std::move(body));
    // A missing subtitle was written as an empty string and comes back as one.
    n.SetSubtitle(std::move(subtitle));
    n.SetGroup(std::move(group));
    // Set either way: a fresh notification of the platform may read a badge of its own.
    n.SetBadgeNumber(hasBadge ? std::optional<int32_t>(badge) : std::nullopt);
    // Dividing by ten drops anything finer than a microsecond: 25 ticks past the epoch become 2
    // microseconds.
    n.SetDeliveryTime(LocalDateTime(std::chrono::microseconds((ticks - kUnixEpochTicks) / 10)));
    return true;
}

}  // namespace

// The entries and their notifications are dereferenced unchecked, so neither may be null.
std::string DefaultSerializer::Encode(const std::vector<std::shared_ptr<PendingNotification>>& notifications) {
    std::string out;
    out += static_cast<char>(Version);
    PutLittle(out, static_cast<int32_t>(notifications.size()));
    for (const auto& pending : notifications) {
        const IGameNotification& n = *pending->Notification();
        const std::optional<int32_t> id = n.Id(), badge = n.BadgeNumber();
        out += static_cast<char>(id ? 1 : 0);
        if (id) PutLittle(out, *id);
        PutString(out, n.Title());
        PutString(out, n.Body());
        PutString(out, n.Subtitle().value_or(""));
        PutString(out, n.Group());
        out += static_cast<char>(badge ? 1 : 0);
        if (badge) PutLittle(out, *badge);
        PutLittle(out, TicksOf(n.DeliveryTime()));
    }
    return out;
}

std::optional<std::vector<std::shared_ptr<IGameNotification>>> DefaultSerializer::Decode(
    std::string_view bytes, IGameNotificationsPlatform& platform, std::string& error) {
    Reader in(bytes);
    uint8_t version = 0;
    int32_t count = 0;
    if (!in.Little(version) || !in.Little(count)) return (error = "the header is cut short"), std::nullopt;
    if (version != Version) return (error = "version " + std::to_string(version) + " is unknown"), std::nullopt;
    // Checked before anything is made, so a huge count costs nothing.
    if (count < 0 || static_cast<size_t>(count) > in.left() / kSmallestRecord) {
        return (error = "the count " + std::to_string(count) + " does not fit the data"), std::nullopt;
    }
    std::vector<std::shared_ptr<IGameNotification>> notifications;
    for (int32_t i = 0; i < count; ++i) {
        std::shared_ptr<IGameNotification> n = platform.CreateNotification();
        if (!n || !ReadRecord(in, *n, error)) return std::nullopt;
        notifications.push_back(std::move(n));
    }
    // Leftover bytes mean that the count and the data disagree, so the records already read are
    // discarded too.
    if (in.left() != 0) return (error = "bytes follow the last record"), std::nullopt;
    return notifications;
}

// Writes a temporary file beside the target and renames it over the old one, so a failed write
// leaves the previous list intact. The process id in the name keeps two processes from sharing a
// temporary file.
bool DefaultSerializer::Serialize(const std::vector<std::shared_ptr<PendingNotification>>& notifications) {
    std::filesystem::path temporary = file_;
    temporary += ".tmp." + std::to_string(getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << Encode(notifications);
        // Flushing here brings out write errors while the old file can still be kept; the
        // enclosing block closes the stream before the rename.
        if (!out.flush()) return Engine::Log::Error("cannot write " + temporary.string()), false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file_, ec);
    if (ec) Engine::Log::Error("cannot replace " + file_.string() + ": " + ec.message());
    return !ec;
}

std::optional<std::vector<std::shared_ptr<IGameNotification>>> DefaultSerializer::Deserialize(
    IGameNotificationsPlatform& platform) {
    std::error_code ec;
    // A file that does not exist is normal and is not logged. The caller gets the same empty
    // result for an unreadable file, and only the log tells them apart.
    if (!std::filesystem::exists(file_, ec)) return std::nullopt;
    std::string error;
    std::optional<std::string> bytes = Engine::SmallFile::Read(file_, error);
    std::optional<std::vector<std::shared_ptr<IGameNotification>>> notifications;
    if (bytes) notifications = Decode(*bytes, platform, error);
    if (!notifications) Engine::Log::Error("pending notifications in " + file_.string() + ": " + error);
    return notifications;
}

}  // namespace Halvex::Notifications
