#pragma once

#include <array>

#include "engine/storage/JsonRecord.h"

namespace Halvex::Plink {

// The user record, stored as JSON under Keys::UserDataKey. The members are
// written in declaration order; stored texts depend on it.
struct UserData {
    int failCount = 0;     // levels lost, all time
    int appOpenCount = 0;  // returns to the foreground; lowered after a good rating
    bool firstOpen = true; // until the first start has been handled

    auto Fields() {
        return std::array{Engine::JsonField{"failCount", &failCount},
                          Engine::JsonField{"appOpenCount", &appOpenCount},
                          Engine::JsonField{"firstOpen", &firstOpen}};
    }
};

}  // namespace Halvex::Plink
