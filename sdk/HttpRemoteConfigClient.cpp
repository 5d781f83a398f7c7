/*
 * Keeps three sets of remote values: the in-app defaults, the last fetched ones and the activated
 * ones that reads prefer. Of these a fetch changes only the fetched set, and readers see nothing
 * new until ActivateAsync moves it over and writes the cache file, which the constructor loads at
 * the next start. The network or file work runs on a detached worker that touches no member; its
 * result reaches the shared state through a callback on the main thread, or directly when there is
 * no world.
 */
#include "sdk/HttpRemoteConfigClient.h"

#include <fstream>
#include <thread>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/SmallFile.h"
#include "engine/core/World.h"
#include "engine/platform/MainThreadQueue.h"
#include "sdk/HttpClient.h"
#include "sdk/RemoteValues.h"

namespace Sdk {

using Engine::Log;

struct HttpRemoteConfigClient::Fetched {
    std::optional<Values> values;
    std::string failure;
    bool broken = false;  // the answer came but was unusable: worth a log line
};

struct HttpRemoteConfigClient::State {
    Values defaults;
    Values activated;
    std::optional<Values> fetched;
    FetchInfo info;
};

namespace {

// Runs `call` on the main thread at the next frame; at once when no world runs frames.
void OnMainThread(std::function<void()> call) {
    if (!Engine::World::HasCurrent()) {
        call();
        return;
    }
    Engine::World::Current().System<Engine::MainThreadQueue>().Post(std::move(call));
}

std::vector<std::string> KeyHeader(const ServicesSettings& settings) {
    if (settings.apiKey.empty()) return {};
    return {"X-Api-Key: " + settings.apiKey};
}

}  // namespace

HttpRemoteConfigClient::HttpRemoteConfigClient(ServicesSettings settings, std::filesystem::path dataFolder)
    : settings_(std::move(settings)), dataFolder_(std::move(dataFolder)), state_(std::make_shared<State>()) {
    LoadCache();
}

void HttpRemoteConfigClient::SetDefaultsAsync(Values defaults, Done done) {
    // Takes effect before the call returns; only the callback waits for a frame.
    state_->defaults = std::move(defaults);
    OnMainThread([done = std::move(done)] {
        if (done) done();
    });
}

// Static and fed by arguments, so it can run on a worker after the client is gone. A configured
// URL excludes the local file: a failed request does not fall back to it.
HttpRemoteConfigClient::Fetched HttpRemoteConfigClient::FetchNow(const ServicesSettings& settings,
                                                                  const std::filesystem::path& dataFolder) {
    Fetched fetched;
    std::string text;
    std::string source = "the server's answer";  // never the URL: it is a setting, like the key
    if (!settings.remoteConfigUrl.empty()) {
        if (settings.offline) {
            fetched.failure = "offline";
            return fetched;
        }
        const HttpClient::Limits limits{settings.connectTimeoutSeconds, settings.requestTimeoutSeconds,
                                        RemoteValues::kMaxBytes};
        HttpClient::Result answer = HttpClient::Get(settings.remoteConfigUrl, KeyHeader(settings), limits);
        if (!answer.ok()) {
            fetched.failure = answer.error;
            // A 2xx status beside an error means the transfer broke after the server had agreed,
            // whereas status 0 or 503 is treated as an ordinary outage.
            fetched.broken = answer.status >= 200 && answer.status <= 299;  // e.g. too large
            return fetched;
        }
        text = std::move(answer.body);
    } else {
        const std::filesystem::path file = dataFolder / kLocalFile;
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) {
            fetched.failure = "no remote configuration is set up";
            return fetched;
        }
        std::string error;
        auto read = Engine::SmallFile::Read(file, error, RemoteValues::kMaxBytes);
        if (!read) {
            fetched.failure = file.string() + " " + error;
            fetched.broken = true;
            return fetched;
        }
        text = std::move(*read);
        source = file.string();
    }
    std::string error;
    fetched.values = RemoteValues::Parse(text, error);
    fetched.broken = !fetched.values;
    if (fetched.broken) fetched.failure = source + " " + error;
    return fetched;
}

void HttpRemoteConfigClient::FetchAsync(Done done) {
    state_->info = {LastFetchStatus::Pending, {}};
    // Captures the shared state rather than this client, which may be destroyed before the
    // callback runs.
    auto finish = [state = state_, done = std::move(done)](Fetched fetched) {
        // A failed fetch empties this slot, including values fetched earlier and not yet
        // activated; the activated ones stay.
        state->fetched = std::move(fetched.values);
        state->info = state->fetched ? FetchInfo{LastFetchStatus::Success, {}}
                                     : FetchInfo{LastFetchStatus::Failure, fetched.failure};
        // An answer that is not remote values is worth knowing about; a
        // missing network is the ordinary case and stays quiet.
        if (fetched.broken) Log::Error("remote configuration: " + fetched.failure + "; keeping the values in force");
        else if (!state->fetched) Log::Info("remote configuration: " + fetched.failure);
        if (done) done();
    };
    if (!Engine::World::HasCurrent()) {
        // With no world there is no queue to post to, so the fetch blocks here and done runs
        // before the call returns.
        finish(FetchNow(settings_, dataFolder_));
        return;
    }
    // Taken on the calling thread, so the worker does not have to look up the world.
    const Engine::MainThreadQueue::Poster poster = Engine::World::Current().System<Engine::MainThreadQueue>().poster();
    // The worker holds only copies and a poster, so it may outlive this
    // client: quitting never waits for a server that hangs.
    std::thread([settings = settings_, folder = dataFolder_, poster, finish = std::move(finish)]() mutable {
        // Held by pointer because the posted callback's captures are const: the values can still
        // be moved out through it.
        auto fetched = std::make_shared<Fetched>(FetchNow(settings, folder));
        poster.Post([finish = std::move(finish), fetched] { finish(std::move(*fetched)); });
    }).detach();
}

void HttpRemoteConfigClient::ActivateAsync(Done done) {
    if (state_->fetched) {
        state_->activated = std::move(*state_->fetched);
        // A moved-from optional still counts as full; without the reset a second activation would
        // replace the live values with leftovers.
        state_->fetched.reset();
        WriteCache();
    }
    OnMainThread([done = std::move(done)] {
        if (done) done();
    });
}

// Decides key by key: with a default of 3 and an activated 5 the answer is 5, and a key missing
// from the activated set still yields its default. The pointer aims into the maps, so it must not
// be kept across a change to them.
const RemoteConfigClient::Value* HttpRemoteConfigClient::Find(std::string_view key) const {
    if (const auto it = state_->activated.find(key); it != state_->activated.end()) return &it->second;
    if (const auto it = state_->defaults.find(key); it != state_->defaults.end()) return &it->second;
    return nullptr;
}

std::optional<std::int64_t> HttpRemoteConfigClient::GetLong(std::string_view key) const {
    const Value* value = Find(key);
    // An activated value that does not convert gives nothing; the default behind it is not tried.
    return value ? RemoteValues::AsLong(*value) : std::nullopt;
}

std::string HttpRemoteConfigClient::GetString(std::string_view key) const {
    const Value* value = Find(key);
    return value ? RemoteValues::AsString(*value) : std::string();
}

RemoteConfigClient::FetchInfo HttpRemoteConfigClient::Info() const { return state_->info; }

void HttpRemoteConfigClient::LoadCache() {
    const std::filesystem::path file = dataFolder_ / kCacheFile;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;
    std::string error;
    auto text = Engine::SmallFile::Read(file, error, RemoteValues::kMaxBytes);
    auto values = text ? RemoteValues::Parse(*text, error) : std::nullopt;
    if (!values) {
        Log::Error(file.string() + " " + error + "; starting from the in-app defaults");
        return;
    }
    state_->activated = std::move(*values);
}

// Written beside and renamed over, so a kill mid-write leaves the old cache.
void HttpRemoteConfigClient::WriteCache() const {
    const std::filesystem::path file = dataFolder_ / kCacheFile;
    std::filesystem::path temporary = file;
    temporary += ".new";
    {
        // The inner scope closes the file before the rename. A failed write returns early, which
        // keeps the old cache file and the activated values in memory.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << RemoteValues::Write(state_->activated);
        if (!out.flush()) {
            Log::Error("remote configuration: cannot write " + temporary.string());
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) Log::Error("remote configuration: cannot keep " + file.string() + ": " + ec.message());
}

}  // namespace Sdk
