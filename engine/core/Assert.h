#pragma once

// TF_ASSERT is for programming errors (a dead reference dereferenced, a component used before it is
// attached, a NaN handed to physics): it stops the program where the fault is, in every build but
// Release, where it costs nothing. Recoverable misuse goes through TF_FAIL_IF instead (Misuse.h).

namespace tf::engine {
[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file, int line);
}

#ifdef TF_ASSERTS
#define TF_ASSERT(condition, message)                                                                        \
    do {                                                                                                     \
        if (!(condition)) [[unlikely]]                                                                       \
            ::tf::engine::AssertFailed(#condition, message, __FILE__, __LINE__);                             \
    } while (false)
#else
#define TF_ASSERT(condition, message)                                                                        \
    do {                                                                                                     \
        (void)sizeof(!(condition));                                                                          \
    } while (false)
#endif
