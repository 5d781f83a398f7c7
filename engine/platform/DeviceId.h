#pragma once

#include <string>

namespace Engine {

// A stable id of this installation: made once at random and kept in the file
// "device_id" of the data folder. An unreadable or malformed file is replaced;
// a folder that cannot be written gives an id for this run only.
class DeviceId final {
public:
    static std::string Get();
    // Forgets the id read so far, so the next Get reads the (new) data folder.
    static void Reset();
    static constexpr const char* kFileName = "device_id";
};

}  // namespace Engine
