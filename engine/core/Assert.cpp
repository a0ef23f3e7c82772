#include "engine/core/Assert.h"

#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>

namespace tf::engine {

void AssertFailed(const char* condition, const char* message, const char* file, int line) {
    // Straight to stderr as well: the logger may be a test's capturing sink, and nothing runs after this.
    std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", file, line, message, condition);
    std::fflush(stderr);
    Log::Error("{}:{}: assertion failed: {} ({})", file, line, message, condition);
    spdlog::default_logger()->flush();
    std::abort();
}

} // namespace tf::engine
