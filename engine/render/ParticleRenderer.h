#pragma once

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleLook.h"
#include "engine/render/Renderer.h"

#include <cstddef>
#include <limits>
#include <vector>

namespace tf::engine {

class ParticleEmitter;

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
