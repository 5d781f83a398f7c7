#include <gtest/gtest.h>

#include "tests/support/StandInServices.h"

namespace {

class StandInServicesEnvironment final : public ::testing::Environment {
public:
    void SetUp() override { TestSupport::UseStandInServices(); }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new StandInServicesEnvironment);

}  // namespace
