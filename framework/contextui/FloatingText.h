#pragma once

#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace tf {

// One short-lived text asked for over a world point.
struct FloatingTextRequest {
    std::string text;
    engine::Vec3 worldPosition;
    std::string contextId;
    bool firstSiblings = true;
    double gameTime = 0;
};

namespace Utils {

// Shows a text that pops up at a world point in the style of the given context widget. Until the
// widgets exist, every request is kept in order so the game's feedback can be checked.
void DisplayFloatingText(const std::string& text, engine::Vec3 worldPosition, const std::string& contextId,
                         bool firstSiblings = true);

const std::vector<FloatingTextRequest>& FloatingTextRequests();
void ClearFloatingTextRequests();

} // namespace Utils
} // namespace tf
