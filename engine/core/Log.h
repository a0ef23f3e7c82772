#pragma once

#include <spdlog/spdlog.h>

#include <string>
#include <vector>

namespace tf::engine {

// The game's log. Tests install a capturing sink to assert on what was reported.
class Log {
public:
    struct Entry {
        spdlog::level::level_enum level;
        std::string message;
    };

    static void InitForTests();
    static std::vector<Entry> Captured();
    static void ClearCaptured();
    // True when a captured line of at least the given level contains the text.
    static bool WasLogged(const std::string& text, spdlog::level::level_enum atLeast = spdlog::level::trace);

    template <class... A>
    static void Info(fmt::format_string<A...> f, A&&... a) {
        spdlog::info(f, std::forward<A>(a)...);
    }
    template <class... A>
    static void Warning(fmt::format_string<A...> f, A&&... a) {
        spdlog::warn(f, std::forward<A>(a)...);
    }
    template <class... A>
    static void Error(fmt::format_string<A...> f, A&&... a) {
        spdlog::error(f, std::forward<A>(a)...);
    }
};

} // namespace tf::engine
