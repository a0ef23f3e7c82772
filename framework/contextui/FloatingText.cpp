/*
 * Shows short texts over world points and keeps a log of the requests. The display functions only
 * prepare the text and the position; they all end in Show, which notes the request and then asks
 * the scene's controller for a widget. The log is held by the running engine, so it belongs to
 * that engine and not to the process.
 */
#include "framework/contextui/FloatingText.h"

#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "framework/contextui/ContextUIController.h"
#include "framework/contextui/FloatingTextContextUI.h"
#include "framework/format/ConversionUtils.h"

#include <fmt/format.h>

namespace tf::Utils {

namespace {

constexpr size_t kKeptRequests = 256;

struct Requested {
    std::deque<FloatingTextRequest> requests;
};

std::deque<FloatingTextRequest>& Requests() {
    return engine::Engine::Current().Owned<Requested>().requests;
}

void Note(const std::string& text, engine::Vec3 worldPosition, const std::string& contextId,
          bool firstSiblings) {
    auto& requests = Requests();
    // Dropping the oldest first keeps the log at 256 entries at most: the 257th request pushes out
    // the first.
    if (requests.size() >= kKeptRequests) requests.pop_front();
    double now = engine::Engine::Current().time.time;
    requests.push_back({text, worldPosition, contextId, firstSiblings, now});
}

FloatingTextContextUI* Show(const std::string& text, engine::Vec3 worldPosition, const std::string& contextId,
                            bool firstSiblings) {
    // Noted before the controller is looked up, so a request is on record even when nothing can be
    // shown.
    Note(text, worldPosition, contextId, firstSiblings);
    ContextUIController* controller = ContextUIController::Instance();
    if (!controller) return nullptr;
    auto* widget =
        controller->AddFloatingContextUI<FloatingTextContextUI>(worldPosition, contextId, firstSiblings);
    if (widget) widget->SetText(text);
    return widget;
}

std::string Gain(int64_t amount) {
    return fmt::format("+{}", ConversionUtils::ToAA(amount, 2));
}

// The world point at the middle of a camera's view, one unit in front of it.
engine::Vec3 ViewCentre(engine::Camera* camera) {
    // Without a camera the world origin is used, and the request still goes through.
    return camera ? camera->ViewportToWorldPoint({0.5f, 0.5f, 1}) : engine::Vec3{};
}

} // namespace

FloatingTextContextUI* DisplayFloatingText(const std::string& text, engine::Vec3 worldPosition,
                                           const std::string& contextId, bool firstSiblings) {
    return Show(text, worldPosition, contextId, firstSiblings);
}

FloatingTextContextUI* DisplaySCFloatingText(int64_t amount, engine::Vec3 worldPosition,
                                             const std::string& contextId, bool firstSiblings) {
    return Show(Gain(amount), worldPosition, contextId, firstSiblings);
}

FloatingTextContextUI* DisplayOverlayFloatingText(const std::string& text, const std::string& contextId) {
    return Show(text, ViewCentre(engine::Camera::Main()), contextId, false);
}

FloatingTextContextUI* DisplayOverlaySCFloatingText(int64_t amount, const std::string& contextId) {
    return Show(Gain(amount), ViewCentre(ContextUIController::GameCamera()), contextId, false);
}

// The reference is to the live log: a later request may drop the oldest entry and a clear empties
// it, so a caller that needs a stable list must copy it.
const std::deque<FloatingTextRequest>& FloatingTextRequests() {
    return Requests();
}

void ClearFloatingTextRequests() {
    Requests().clear();
}

} // namespace tf::Utils
