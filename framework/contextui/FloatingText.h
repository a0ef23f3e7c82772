#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <deque>
#include <string>

namespace tf {

class FloatingTextContextUI;

// One short-lived text asked for over a world point.
struct FloatingTextRequest {
    std::string text;
    engine::Vec3 worldPosition;
    std::string contextId;
    bool firstSiblings = true;
    double gameTime = 0;
};

namespace Utils {

// Each shows a FloatingTextContextUI of the given context id through the scene's
// ContextUIController and returns it (nullptr without a controller or a template for the id).

// At the main camera's screen point of a world position.
FloatingTextContextUI* DisplayFloatingText(const std::string& text, engine::Vec3 worldPosition,
                                           const std::string& contextId, bool firstSiblings = true);
// "+{amount}", abbreviated to at most two decimals.
FloatingTextContextUI* DisplaySCFloatingText(int64_t amount, engine::Vec3 worldPosition,
                                             const std::string& contextId, bool firstSiblings = true);
// In the middle of the screen, in front of the rest of the interface.
FloatingTextContextUI* DisplayOverlayFloatingText(const std::string& text, const std::string& contextId);
FloatingTextContextUI* DisplayOverlaySCFloatingText(int64_t amount, const std::string& contextId);

// The latest texts asked for, oldest first (the last few hundred, kept by the running engine), for
// checks and the debug console.
const std::deque<FloatingTextRequest>& FloatingTextRequests();
void ClearFloatingTextRequests();

} // namespace Utils
} // namespace tf
