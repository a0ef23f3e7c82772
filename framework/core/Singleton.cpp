#include "framework/core/Singleton.h"

namespace tf {

namespace {
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
} // namespace

void Singletons::RegisterReset(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
}

void Singletons::ResetAllForTests() {
    auto resets = std::move(Resets());
    Resets().clear();
    // Newest first, so a singleton made by another's Initialize goes before it.
    for (auto it = resets.rbegin(); it != resets.rend(); ++it)
        (*it)();
}

} // namespace tf
