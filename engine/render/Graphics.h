#pragma once

#include "engine/core/Math.h"
#include "engine/render/Picture.h"
#include "engine/render/RichText.h"

#include <array>
#include <span>

namespace tf::engine {

enum class TextAlignment { Left, Center, Right };

struct TextStyle {
    float pixelSize = 24; // font size (the em), in view pixels
    TextAlignment alignment = TextAlignment::Center;
    Color color = Color::White();
    Color outlineColor = Color::Black().WithAlpha(0.8f);
    float outlineWidth = 0; // view pixels; 0 draws no outline
};

struct Vertex {
    Vec2 position;
    Color color;
};

// Where a picture lands: the view points of its bottom left, bottom right, top right and top left corners.
// A mirrored order draws it mirrored.
using Quad = std::array<Vec2, 4>;

// What renderers draw with, in view pixels: origin at the bottom left of the 9:16 view, y up.
class Graphics {
public:
    virtual ~Graphics() = default;

    virtual Vec2 Size() const = 0;
    // overlay.a is how far the picture's colour is replaced by overlay's (hit flashes).
    virtual void DrawPicture(const Picture& picture, const Quad& corners, Color tint,
                             Color overlay = Color::Clear()) = 0;
    // Three vertices per triangle.
    virtual void FillTriangles(std::span<const Vertex> vertices) = 0;
    // Centred vertically on the anchor; aligned horizontally as the style says.
    virtual void DrawText(const RichText& text, Vec2 anchor, const TextStyle& style) = 0;
    virtual Vec2 MeasureText(const RichText& text, const TextStyle& style) = 0;
    // Keeps what follows inside a view rectangle (scrolling lists, partly filled bars) until
    // ResetClip. A backend that cannot clip draws everything.
    virtual void SetClip(Vec2 /*min*/, Vec2 /*max*/) {}
    virtual void ResetClip() {}

    void FillPolygon(std::span<const Vec2> convexOutline, Color c);
    void FillCircle(Vec2 centre, float radius, Color c);
    void FillRect(Vec2 min, Vec2 max, Color c);
    void DrawLine(Vec2 a, Vec2 b, float width, Color c);
};

} // namespace tf::engine
