/*
 * Checks the distance at which a ray meets a plane: positive ahead of its origin, negative behind
 * it, and no value when it runs parallel.
 */
#include "engine/physics/Plane.h"

#include <gtest/gtest.h>

namespace tf::engine {
namespace {

TEST(PlaneTest, ARayMeetsThePlaneAheadBehindOrNever) {
    // The plane z = 0. The slanted ray starts 3 away from it and gains 0.8 in z per unit, so it
    // arrives after 3 / 0.8 = 3.75.
    Plane ground{{0, 0, -1}, 0};
    struct Case {
        const char* name;
        Ray ray;
        std::optional<float> distance;
    };
    const Case cases[] = {
        {"straight down onto it", {{1, 2, -10}, {0, 0, 1}}, 10.0f},
        {"slanted", {{0, 0, -3}, Vec3{0, 0.6f, 0.8f}}, 3.75f},
        {"away from it", {{0, 0, -3}, {0, 0, -1}}, -3.0f},
        {"along it", {{0, 0, -3}, {1, 0, 0}}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto distance = ground.Raycast(c.ray);
        // Must stop the test on a mismatch, as the expected value is dereferenced below.
        ASSERT_EQ(distance.has_value(), c.distance.has_value());
        if (distance) {
            EXPECT_NEAR(*distance, *c.distance, 1e-5f);
        }
    }
    // Points p of a plane satisfy normal · p + d = 0, so this one is z = 2.
    EXPECT_NEAR(*Plane({0, 0, 1}, -2).Raycast({{0, 0, 0}, {0, 0, 1}}), 2, 1e-5f) << "a plane off the origin";
}

} // namespace
} // namespace tf::engine
