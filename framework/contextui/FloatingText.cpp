#include "framework/contextui/FloatingText.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace tf::Utils {

namespace {
std::vector<FloatingTextRequest>& Requests() {
    static std::vector<FloatingTextRequest> requests;
    return requests;
}
} // namespace

void DisplayFloatingText(const std::string& text, engine::Vec3 worldPosition, const std::string& contextId,
                         bool firstSiblings) {
    double now = engine::Engine::HasCurrent() ? engine::Engine::Current().time.time : 0;
    Requests().push_back({text, worldPosition, contextId, firstSiblings, now});
    engine::Log::Info("Floating text '{}' ({}) at ({}, {}, {})", text, contextId, worldPosition.x,
                      worldPosition.y, worldPosition.z);
}

const std::vector<FloatingTextRequest>& FloatingTextRequests() {
    return Requests();
}

void ClearFloatingTextRequests() {
    Requests().clear();
}

} // namespace tf::Utils
