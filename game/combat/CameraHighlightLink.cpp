#include "game/combat/CameraHighlightLink.h"

#include <algorithm>
#include <vector>

namespace tf {

namespace {
std::vector<const void*>& Blockers() {
    static std::vector<const void*> blockers;
    return blockers;
}
} // namespace

void CameraHighlightLink::AddBlocker(const void* token) {
    if (!HasBlocker(token)) Blockers().push_back(token);
}

void CameraHighlightLink::RemoveBlocker(const void* token) {
    std::erase(Blockers(), token);
}

bool CameraHighlightLink::HasBlocker(const void* token) {
    return std::find(Blockers().begin(), Blockers().end(), token) != Blockers().end();
}

bool CameraHighlightLink::IsBlocked() {
    return !Blockers().empty();
}

void CameraHighlightLink::Reset() {
    Blockers().clear();
}

} // namespace tf
