#pragma once

#include <functional>

namespace Sdk {

// The outside services' bootstrap: it must find its dependencies before
// analytics or remote configuration may start.
class ServicesBootstrap {
public:
    enum class LogLevel { Debug, Error };
    enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing, UnavailableOther };
    using CheckDone = std::function<void(DependencyStatus)>;

    virtual ~ServicesBootstrap() = default;
    virtual void SetLogLevel(LogLevel level) = 0;
    // Answers later, on the main thread.
    virtual void CheckAndFixDependenciesAsync(CheckDone done) = 0;
};

}  // namespace Sdk
