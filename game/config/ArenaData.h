#pragma once

#include <string>

namespace tf {

// One arena: its index and the wins that complete it.
struct ArenaData {
    int Index = 0;
    int Wins = 0;

    // Localised "Arena.<index>"; the key itself when missing.
    std::string Name() const;
    // "icon_arena_<index>".
    std::string Icon() const;
};

} // namespace tf
