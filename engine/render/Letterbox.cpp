#include "engine/render/Letterbox.h"

#include <cmath>

namespace tf::engine {

Letterbox Letterbox::Fit(Vec2 window, float aspect) {
    if (window.x <= 0 || window.y <= 0 || aspect <= 0) return {};
    // Whole pixels, so the view is drawn without a half-covered seam at its edges.
    float w = window.x, h = window.y;
    if (w / h > aspect)
        w = std::round(h * aspect);
    else
        h = std::round(w / aspect);
    return {std::floor((window.x - w) / 2), std::floor((window.y - h) / 2), w, h};
}

} // namespace tf::engine
