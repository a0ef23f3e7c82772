#include "framework/save/NrbfStream.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Any bytes: the reader answers a text or a reason, never crashes, and what it read is written
// back into a stream that reads the same.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto text = tf::NrbfStream::Read(bytes, error);
    if (!text) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    auto again = tf::NrbfStream::Read(tf::NrbfStream::Write(*text), error);
    if (!again || *again != *text) __builtin_trap();
    return 0;
}
