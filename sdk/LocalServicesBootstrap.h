#pragma once

#include "sdk/ServicesBootstrap.h"

namespace Sdk {

// Stands in for the services bootstrap on a machine without them: the
// dependency check answers `status` (available unless told otherwise) on the
// main-thread queue, so it arrives on the next frame as the real one would.
class LocalServicesBootstrap final : public ServicesBootstrap {
public:
    explicit LocalServicesBootstrap(DependencyStatus status = DependencyStatus::Available) : status_(status) {}

    void SetLogLevel(LogLevel level) override { logLevel_ = level; }
    void CheckAndFixDependenciesAsync(CheckDone done) override;

    LogLevel logLevel() const { return logLevel_; }

private:
    DependencyStatus status_;
    LogLevel logLevel_ = LogLevel::Debug;
};

}  // namespace Sdk
