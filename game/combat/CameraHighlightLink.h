#pragma once

namespace tf {

// The camera highlight's blockers as the combat scene sets them: while any is set, highlights and the
// start of the opponent's turn wait. The highlight controller reads IsBlocked until it owns the list;
// the running engine keeps it.
class CameraHighlightLink {
public:
    // Adding a token twice keeps it once.
    static void AddBlocker(const void* token);
    static void RemoveBlocker(const void* token);
    static bool HasBlocker(const void* token);
    static bool IsBlocked();
};

} // namespace tf
