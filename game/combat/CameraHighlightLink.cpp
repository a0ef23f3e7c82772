#include "game/combat/CameraHighlightLink.h"

#include "engine/core/Context.h"

#include <algorithm>
#include <vector>

namespace tf {

namespace {
struct Tokens {
    std::vector<const void*> blockers;
};

std::vector<const void*>& Blockers() {
    return engine::Context::Current().Owned<Tokens>().blockers;
}
} // namespace

void CameraHighlightLink::AddBlocker(const void* token) {
    if (!HasBlocker(token)) Blockers().push_back(token);
}

void CameraHighlightLink::RemoveBlocker(const void* token) {
    // A blocker may let go as the engine's last objects go, after it has stopped being current.
    if (engine::Context::HasCurrent()) std::erase(Blockers(), token);
}

bool CameraHighlightLink::HasBlocker(const void* token) {
    return std::find(Blockers().begin(), Blockers().end(), token) != Blockers().end();
}

bool CameraHighlightLink::IsBlocked() {
    return !Blockers().empty();
}

} // namespace tf
