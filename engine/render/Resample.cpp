/*
 * Redraws pictures on the CPU in upright orientations, at other sizes and at free angles. Oriented
 * turns a Picture into a plain pixel array with its size, the form that Resized and Turned take
 * and return, so their results can be chained. The work runs backwards: for an output pixel it
 * finds the input pixels that supply it. Resized and Turned add up colours weighted by alpha and
 * divide by the summed alpha at the end. Nothing is kept between calls.
 */
#include "engine/render/Resample.h"

#include <algorithm>
#include <cmath>

namespace tf::engine {

namespace {

// Per output pixel of one axis: the input pixels it takes and their weights. Shrinking averages the
// pixels an output pixel covers; growing blends the two nearest.
struct Tap {
    int from;
    std::vector<float> weights;
};

// The weights of one tap add up to 1, so brightness is kept. Going from 5 pixels to 2 the scale is
// 2.5: output 0 covers 0 to 2.5 and takes pixels 0, 1 and 2 with weights 0.4, 0.4 and 0.2.
std::vector<Tap> Taps(int in, int out) {
    std::vector<Tap> taps(static_cast<size_t>(out));
    float scale = static_cast<float>(in) / static_cast<float>(out);
    for (int o = 0; o < out; ++o) {
        Tap& t = taps[static_cast<size_t>(o)];
        if (scale > 1) {
            float a = o * scale, b = a + scale;
            t.from = static_cast<int>(a);
            for (int i = t.from; i < in && i < b; ++i)
                t.weights.push_back((std::min(b, i + 1.0f) - std::max(a, static_cast<float>(i))) / scale);
        } else {
            // Pixel centres lie at half steps, hence the two halves. From 2 pixels to 4, output 1
            // lands on 0.25 and blends 0.75 of pixel 0 with 0.25 of pixel 1; output 0 would land
            // on -0.25 and is held at 0.
            float centre = std::clamp((o + 0.5f) * scale - 0.5f, 0.0f, static_cast<float>(in - 1));
            t.from = static_cast<int>(centre);
            float f = centre - static_cast<float>(t.from);
            t.weights = {1 - f};
            // The last input pixel has no right neighbour; its f is 0 after the clamp, so the
            // single weight is already 1.
            if (t.from + 1 < in) t.weights.push_back(f);
        }
    }
    return taps;
}

} // namespace

// du and dv are the screen directions of the picture's x and y axes. The dot products turn a point
// on screen back into picture coordinates. With orientation 2 and a width of 4, output column 0
// sits at 0.125, becomes -0.875 from the origin, then 0.875 along du, and reads column 3.
std::vector<Rgba8> Resample::Oriented(const Picture& picture, int orientation, int& width, int& height) {
    int w = picture.Width(), h = picture.Height();
    bool swap = orientation & 1;
    width = swap ? h : w;
    height = swap ? w : h;
    float su = orientation & 2 ? -1.0f : 1.0f, sv = orientation & 4 ? -1.0f : 1.0f;
    Vec2 du = swap ? Vec2{0, su} : Vec2{su, 0}, dv = swap ? Vec2{sv, 0} : Vec2{0, sv};
    // The picture's bottom left corner, in the unit square of the screen image (y up).
    Vec2 origin{du.x < 0 || dv.x < 0 ? 1.0f : 0.0f, du.y < 0 || dv.y < 0 ? 1.0f : 0.0f};
    std::vector<Rgba8> out(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) {
            Vec2 p = Vec2{(i + 0.5f) / width, 1 - (j + 0.5f) / height} - origin;
            // The min keeps a product rounded up to the full width inside the picture.
            int x = std::min(w - 1, static_cast<int>(Vec2::Dot(p, du) * w));
            int y = std::min(h - 1, static_cast<int>(Vec2::Dot(p, dv) * h));
            out[static_cast<size_t>(j) * width + i] = picture.At(x, h - 1 - y);
        }
    return out;
}

// Scales in two passes, first across into rows of the new width but the old height, then down.
// This costs the sum of the two tap counts per pixel, not their product.
std::vector<Rgba8> Resample::Resized(const std::vector<Rgba8>& src, int w, int h, int outW, int outH) {
    struct Premul {
        float r = 0, g = 0, b = 0, a = 0;
    };
    auto xs = Taps(w, outW), ys = Taps(h, outH);
    std::vector<Premul> rows(static_cast<size_t>(outW) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < outW; ++x) {
            Premul acc;
            const Tap& t = xs[static_cast<size_t>(x)];
            for (size_t k = 0; k < t.weights.size(); ++k) {
                Rgba8 p = src[static_cast<size_t>(y) * w + t.from + static_cast<int>(k)];
                // An opaque red pixel and a clear one at half weight each give alpha 127.5 and red
                // 255 * 127.5; dividing at the end restores red 255 with alpha 128.
                float wa = t.weights[k] * p.a;
                acc = {acc.r + p.r * wa, acc.g + p.g * wa, acc.b + p.b * wa, acc.a + wa};
            }
            rows[static_cast<size_t>(y) * outW + x] = acc;
        }
    std::vector<Rgba8> out(static_cast<size_t>(outW) * static_cast<size_t>(outH));
    for (int y = 0; y < outH; ++y)
        for (int x = 0; x < outW; ++x) {
            Premul acc;
            const Tap& t = ys[static_cast<size_t>(y)];
            for (size_t k = 0; k < t.weights.size(); ++k) {
                const Premul& p = rows[static_cast<size_t>(t.from + static_cast<int>(k)) * outW + x];
                acc = {acc.r + p.r * t.weights[k], acc.g + p.g * t.weights[k], acc.b + p.b * t.weights[k],
                       acc.a + p.a * t.weights[k]};
            }
            auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); };
            out[static_cast<size_t>(y) * outW + x] =
                acc.a > 0 ? Rgba8{byte(acc.r / acc.a), byte(acc.g / acc.a), byte(acc.b / acc.a), byte(acc.a)}
                          : Rgba8{};
        }
    return out;
}

// u and v are the picture's axes on screen, of unit length and at right angles, so a dot product
// with each is enough to undo the turn.
std::vector<Rgba8> Resample::Turned(const std::vector<Rgba8>& src, int w, int h, float degrees, bool mirrored,
                                    int& outW, int& outH) {
    float a = degrees * kDegToRad, cs = std::cos(a), sn = std::sin(a);
    Vec2 u{cs, sn}, v = mirrored ? Vec2{sn, -cs} : Vec2{-sn, cs};
    // The box keeps the parity of the picture's size, so an untouched axis samples pixel centres exactly.
    auto fit = [](float extent, int size) {
        // The small allowance stops a rounding error such as 5.000001 from adding a pixel. For
        // size 5 unturned, n is 5 and the result 7, one clear column on either side.
        int n = static_cast<int>(std::ceil(extent - 1e-3f));
        return n + ((n - size) & 1) + 2;
    };
    outW = fit(std::abs(w * cs) + std::abs(h * sn), w);
    outH = fit(std::abs(w * sn) + std::abs(h * cs), h);
    std::vector<Rgba8> out(static_cast<size_t>(outW) * static_cast<size_t>(outH));
    auto at = [&](int x, int y) {
        // Outside pixels count as clear, which makes the turned edges fade out smoothly.
        return x < 0 || y < 0 || x >= w || y >= h ? Rgba8{} : src[size_t(y) * w + x];
    };
    for (int j = 0; j < outH; ++j)
        for (int i = 0; i < outW; ++i) {
            Vec2 p{i + 0.5f - outW / 2.0f, outH / 2.0f - (j + 0.5f)};
            float sx = Vec2::Dot(p, u) + w / 2.0f - 0.5f;
            float sy = h / 2.0f - 0.5f - Vec2::Dot(p, v); // rows run down
            // floor, not a plain cast: -0.3 must give -1, where a cast would give 0 and a negative
            // fraction.
            int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
            float fx = sx - x0, fy = sy - y0;
            float r = 0, g = 0, b = 0, alpha = 0;
            for (int k = 0; k < 4; ++k) {
                // Bit 0 of k picks the column and bit 1 the row of the four neighbours.
                Rgba8 q = at(x0 + (k & 1), y0 + (k >> 1));
                float wt = ((k & 1) ? fx : 1 - fx) * ((k >> 1) ? fy : 1 - fy) * q.a;
                r += q.r * wt;
                g += q.g * wt;
                b += q.b * wt;
                alpha += wt;
            }
            if (alpha > 0)
                out[size_t(j) * outW + i] = {
                    static_cast<uint8_t>(r / alpha + 0.5f), static_cast<uint8_t>(g / alpha + 0.5f),
                    static_cast<uint8_t>(b / alpha + 0.5f), static_cast<uint8_t>(alpha + 0.5f)};
        }
    return out;
}

} // namespace tf::engine
