#pragma once

#include <string>

namespace tf::engine {

// An identifier of this installation: 32 hexadecimal digits, made at random the first time it is
// asked for and kept in the data folder, so every later run answers the same.
class DeviceId {
public:
    static constexpr const char* FileName = "device_id";

    static std::string Get();
};

} // namespace tf::engine
