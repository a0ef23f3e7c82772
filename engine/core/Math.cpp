#include "engine/core/Math.h"

#include <algorithm>
#include <utility>

namespace tf::engine {

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.Normalized();
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::Euler(Vec3 d) {
    auto half = [](float degrees) {
        float h = degrees * kDegToRad * 0.5f;
        return std::pair{std::sin(h), std::cos(h)};
    };
    auto [sz, cz] = half(d.z);
    // Most turns are in the plane of the screen: gears, units, shots.
    if (d.x == 0 && d.y == 0) return {0, 0, sz, cz};
    auto [sx, cx] = half(d.x);
    auto [sy, cy] = half(d.y);
    return Quat{0, sy, 0, cy} * Quat{sx, 0, 0, cx} * Quat{0, 0, sz, cz};
}

Vec3 Quat::EulerAngles() const {
    // Inverse of Euler() above (y * x * z order); results in [0, 360).
    float sinX = 2 * (w * x - y * z);
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float ex, ey, ez;
    if (x == 0 && y == 0) {
        // A turn in the plane of the screen: the tilts are (signed) zeros, as asin and atan2 would give.
        ex = sinX;
        ey = 2 * (x * z + w * y);
        ez = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z));
    } else if (ex = std::asin(sinX); std::abs(sinX) < 0.9999f) {
        ey = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y));
        ez = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z));
    } else {
        ey = std::atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z));
        ez = 0;
    }
    auto wrap = [](float r) {
        float deg = r * kRadToDeg;
        deg = std::fmod(deg, 360.0f);
        return deg < 0 ? deg + 360.0f : deg;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

} // namespace tf::engine
