#pragma once

#include "engine/core/Math.h"

namespace tf::engine {

// The largest rectangle of a fixed aspect that fits a window, centred, with bars on the other sides.
// Window points are pixels from the top left, y down; view points from the bottom left of that
// rectangle, y up, as the camera and the input expect them.
struct Letterbox {
    static constexpr float kPortrait = 9.0f / 16.0f;

    float x = 0, y = 0; // top left of the view in the window
    float width = 0, height = 0;

    static Letterbox Fit(Vec2 windowSize, float aspect = kPortrait);
    Vec2 WindowToView(Vec2 window) const { return {window.x - x, height - (window.y - y)}; }
    Vec2 Size() const { return {width, height}; }
};

} // namespace tf::engine
