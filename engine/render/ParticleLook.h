#pragma once

#include "engine/core/Math.h"

namespace tf::engine {

// What particles are and how they move: data the game gives each effect.
struct ParticleLook {
    enum class Shape {
        Dot,   // a disc that shrinks as it fades
        Plus,  // a plus sign
        Arrow, // an arrow pointing up
        Star,  // a five-pointed star with a sparkle
        Spark, // a bright head with a streak behind it
    };
    enum class Motion {
        Outward, // flying out from the centre, slowing down
        Rising,  // drifting upwards at an even pace
    };

    Shape shape = Shape::Dot;
    Motion motion = Motion::Outward;
    float rate = 0;   // particles per second while emitting
    int burst = 0;    // particles at the start of each play
    float speed = 0;  // world units per second
    float spread = 0; // start offset radius
    float radius = 0.1f;
    Color color = Color::White();
};

} // namespace tf::engine
