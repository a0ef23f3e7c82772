#pragma once

#include <string>

namespace tf {

// The device's language under the names the configuration uses for it ("English", "French",
// "ChineseTraditional"), from the system's first preferred locale; "Unknown" when the system names
// none or one we do not know.
class DeviceLanguage {
public:
    static constexpr const char* Unknown = "Unknown";

    static std::string Get();
    // Answers in place of the device from now on (tests, the debug console); empty asks the device again.
    static void Override(std::string language);
};

} // namespace tf
