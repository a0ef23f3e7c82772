#pragma once

#include "engine/render/Picture.h"

#include <functional>
#include <span>
#include <vector>

namespace tf::engine {

// Draws antialiased shapes into a picture on the CPU. Coordinates are pixels with the origin at the
// top left corner of the picture and y down; a pixel's centre is at +0.5. Everything blends over what
// is already there, in 8-bit integers: a picture is painted the first time it is drawn, so this is
// part of the time to the frame that first shows it.
class Painter {
public:
    // The colour at a pixel centre: one colour, or a blend along a segment. A plain value that is
    // evaluated inline, and once per shape when it is one colour.
    class Shader {
    public:
        Color At(Vec2 pixel) const {
            float t = len2 > 0 ? Clamp01(Vec2::Dot(pixel - a, ab) / len2) : 0.0f;
            return Color::Lerp(from, to, t);
        }
        bool IsSolid() const { return len2 <= 0 || from == to; }

    private:
        friend class Painter;
        Shader(Vec2 start, Color first, Vec2 end, Color last)
            : a(start), ab(end - start), len2(ab.SqrLength()), from(first), to(last) {}

        Vec2 a, ab;
        float len2;
        Color from, to;
    };

    // Whether pictures are painted now: not in an engine whose frames nobody sees, where a picture's
    // size is all that the rest of the run reads.
    static bool PaintsNow();
    // Runs a picture's recipe painting or not, whatever the engine shows: a picture is sized first and
    // painted when it is first drawn.
    static Picture Make(const std::function<Picture()>& recipe, bool paints);

    // A painter that does not paint leaves the picture transparent.
    explicit Painter(Picture& target, bool paints = PaintsNow());

    void Clear(Color c = Color::Clear());
    // Non-zero winding, so overlapping or self-touching outlines fill solid.
    void FillPolygon(std::span<const Vec2> points, Color c);
    void FillPolygon(std::span<const Vec2> points, const Shader& shader);
    // Makes what the outline covers transparent again.
    void ErasePolygon(std::span<const Vec2> points);
    void FillCircle(Vec2 centre, float radius, Color c);
    void FillCircle(Vec2 centre, float radius, const Shader& shader);
    void FillRing(Vec2 centre, float outerRadius, float innerRadius, Color c);
    void FillRect(Vec2 min, Vec2 max, Color c);
    void FillRoundedRect(Vec2 min, Vec2 max, float radius, const Shader& shader);
    void FillRoundedRect(Vec2 min, Vec2 max, float radius, Color c);
    // A stroke with round ends.
    void Line(Vec2 a, Vec2 b, float width, Color c);

    static std::vector<Vec2> CirclePoints(Vec2 centre, float radius, int segments);
    static std::vector<Vec2> StarPoints(Vec2 centre, float outerRadius, float innerRadius, int tips,
                                        float rotationDegrees = 0);
    static std::vector<Vec2> RoundedRectPoints(Vec2 min, Vec2 max, float radius);
    static Shader Solid(Color c);
    // Blends from one colour to the other along the segment from a to b.
    static Shader LinearGradient(Vec2 a, Color from, Vec2 b, Color to);

private:
    // Straight-alpha colour over a pixel, with coverage from 0 to 255.
    static void Blend(Rgba8& pixel, Rgba8 colour, int coverage);
    class Colours;
    // Coverage of a pixel from 0 to 1, made an integer once.
    void BlendAt(int x, int y, Colours& colours, float coverage);
    template <class Apply>
    void RasterPolygon(std::span<const Vec2> points, const Apply& apply);
    template <class Coverage>
    void FillDistance(Vec2 min, Vec2 max, const Coverage& coverage, const Shader& shader);

    Picture& target;
    bool paints;
};

} // namespace tf::engine
