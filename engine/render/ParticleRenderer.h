#pragma once

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"

#include <cstddef>
#include <limits>
#include <vector>

namespace tf::engine {

class ParticleEmitter;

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

// Draws the particles of the ParticleEmitter on the same object in its look. The emitter says when it
// plays and how long particles live; the look says how many, where they go and what they are.
// Particles move on the game clock, so a paused game holds them still.
class ParticleRenderer : public Renderer {
public:
    ParticleLook look;
    Color color = Color::White(); // tints the look's own colours
    float size = 1;               // scales the particles and their spread

    void Draw(Graphics& graphics, const ScreenProjection& view) override;
    size_t LiveParticles() const { return particles.size(); }

private:
    struct Particle {
        double born;
        float lifetime;
        Vec3 origin;
        Vec2 velocity;
        float scale;
        float spin;
    };

    void Emit(const ParticleEmitter& emitter, double from, double to);
    Particle Spawn(const ParticleEmitter& emitter, double born, Vec3 at);
    void DrawParticle(Graphics& graphics, const ScreenProjection& view, const Particle& p, double now) const;

    std::vector<Particle> particles;
    Random random{0x5eed};
    double lastTime = -1;
    Vec3 lastPosition;
    double seenPlay = -std::numeric_limits<double>::infinity();
    double seenClear = -std::numeric_limits<double>::infinity();
};

} // namespace tf::engine
