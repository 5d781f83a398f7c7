#pragma once

#include <functional>
#include <string>

#include "sdk/ServicesBootstrap.h"

namespace Halvex::Analytics {

// Starts the outside services once per app start: the bootstrap checks its
// dependencies, then analytics collection, the analytics user id and the
// remote configuration.
// `onReady` hears whether that worked (the app manager keeps the answer).
class ServicesGateway final {
public:
    ServicesGateway() = delete;

    // The engine's id of this installation, read on first use.
    static const std::string& deviceUniqueIdentifier();

    using ReadyCallback = std::function<void(bool ready)>;
    static void InitializeServices(bool isProductionMode, ReadyCallback onReady = {});

    // The bootstrap to start with, chosen by the program; with none, the
    // services never become ready. Not owned.
    static void UseBootstrap(Sdk::ServicesBootstrap* bootstrap);

private:
    static void InitAnalyticsParams();
};

}  // namespace Halvex::Analytics
