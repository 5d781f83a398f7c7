/*
 * Hands out one id per data folder: the cached copy first, then the stored file, then a new random
 * id that is written back. A missing, unreadable or malformed file leads to a new id. When storing
 * fails, the id still holds for the run through the cache.
 */
#include "engine/platform/DeviceId.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/SmallFile.h"
#include "engine/platform/DataFolder.h"

namespace Engine {

namespace {
std::optional<std::string>& Cached() {
    static std::optional<std::string> id;
    return id;
}

// 32 lowercase hex digits in the 8-4-4-4-12 grouping of a random UUID.
std::string NewId() {
    std::random_device device;
    // Two draws of the random device fill the 64-bit seed.
    std::mt19937_64 bits((static_cast<uint64_t>(device()) << 32) ^ device());
    uint64_t hi = bits(), lo = bits();
    char text[40];
    // The literal 4 marks a random UUID. The fourth group keeps 14 random bits and sets the top
    // two to binary 10, so ffff becomes bfff and the group starts with 8, 9, a or b.
    std::snprintf(text, sizeof text, "%08llx-%04llx-4%03llx-%04llx-%012llx",
                  static_cast<unsigned long long>(hi >> 32), static_cast<unsigned long long>((hi >> 16) & 0xffff),
                  static_cast<unsigned long long>(hi & 0xfff),
                  static_cast<unsigned long long>(0x8000 | ((lo >> 48) & 0x3fff)),
                  static_cast<unsigned long long>(lo & 0xffffffffffffULL));
    return text;
}

// Checks only the length, the dashes and lowercase hex digits, not the version or variant digit.
bool WellFormed(const std::string& id) {
    if (id.size() != 36) return false;
    for (size_t i = 0; i < id.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        char c = id[i];
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

// An id is one line of 36 characters; anything much longer is not one.
constexpr size_t kMaxIdFileBytes = 4096;

std::optional<std::string> ReadId(const std::filesystem::path& file) {
    std::string problem;
    const std::optional<std::string> text = SmallFile::Read(file, problem, kMaxIdFileBytes);
    if (!text) {
        std::error_code ec;
        // A missing file is the normal first run and stays silent. The link itself is examined,
        // not its target, so a dangling link is still reported.
        if (std::filesystem::symlink_status(file, ec).type() != std::filesystem::file_type::not_found) {
            Log::Error("replacing the device id in " + file.string() + ": it " + problem);
        }
        return std::nullopt;
    }
    // Without a newline, find returns npos and the whole text is taken.
    const std::string id = text->substr(0, text->find('\n'));
    if (WellFormed(id)) return id;
    Log::Error("replacing the malformed device id in " + file.string());
    return std::nullopt;
}

void WriteId(const std::filesystem::path& file, const std::string& id) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    // Write aside, then rename: a crash never leaves half an id behind.
    std::filesystem::path temp = file;
    temp += ".tmp";
    {
        // The enclosing block closes the stream before the rename.
        std::ofstream out(temp, std::ios::trunc);
        out << id << '\n';
        // Flushing brings out write errors while the old file is still in place; returning here
        // leaves it untouched.
        if (!out.flush()) {
            Log::Error("cannot write the device id to " + file.string() + "; it lasts for this run only");
            return;
        }
    }
    std::filesystem::rename(temp, file, error);
    if (error) Log::Error("cannot store the device id in " + file.string() + ": " + error.message());
}
}  // namespace

std::string DeviceId::Get() {
    if (Cached()) return *Cached();
    std::filesystem::path file = DataFolder::Path() / kFileName;
    std::optional<std::string> id = ReadId(file);
    if (!id) {
        id = NewId();
        WriteId(file, *id);
    }
    // Kept even when writing failed, so later calls agree. A changed data folder has no effect
    // until Reset.
    Cached() = id;
    return *id;
}

// Drops only the cached copy; the next Get reads the file again.
void DeviceId::Reset() { Cached().reset(); }

}  // namespace Engine
