/*
 * Turns an emitter's play, stop and clear times into particles and draws them. Each Draw handles a
 * pending clear, emits for the time since the previous Draw, drops the expired and draws the rest.
 * A particle keeps only what was fixed at its birth; its place, size and fade are computed from
 * its age, so nothing is stepped per frame. The last draw time and position carry over between
 * calls to fill the gap.
 */
#include "engine/render/ParticleRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Graphics.h"
#include "engine/render/Painter.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/ScreenProjection.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tf::engine {

namespace {

Color Tinted(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

} // namespace

ParticleRenderer::Particle ParticleRenderer::Spawn(const ParticleEmitter& emitter, double born, Vec3 at) {
    const auto& life = emitter.startLifetime;
    float lifetime = life.mode == ParticleEmitter::StartLifetime::Mode::Constant
                         ? life.constant
                         : random.Range(std::min(life.constantMin, life.constantMax),
                                        std::max(life.constantMin, life.constantMax));
    float angle = random.Range(0.0f, 2 * std::numbers::pi_v<float>);
    Vec2 dir{std::cos(angle), std::sin(angle)};
    // The offset shares its direction with the outward velocity, so a particle starts somewhere
    // along its own path.
    Vec2 offset = dir * (random.Range(0.0f, look.spread) * size);
    Vec2 velocity;
    if (look.motion == ParticleLook::Motion::Rising)
        velocity = {random.Range(-0.2f, 0.2f), look.speed * random.Range(0.7f, 1.0f)};
    else
        velocity = dir * (look.speed * random.Range(0.5f, 1.0f));
    return {born,
            lifetime,
            at + Vec3{offset.x, offset.y},
            velocity * size,
            random.Range(0.7f, 1.2f),
            random.Range(-180.0f, 180.0f)};
}

// Covers births after `from` up to and including `to`, so successive calls neither skip nor repeat
// one. After a long gap only the last longest lifetime is filled in.
void ParticleRenderer::Emit(const ParticleEmitter& emitter, double from, double to) {
    double start = emitter.PlayTime();
    double end = start + emitter.duration;
    if (emitter.looping) end = std::numeric_limits<double>::infinity();
    // A stop older than the current play belongs to an earlier one and must not end this one.
    if (emitter.StopTime() > start) end = std::min(end, emitter.StopTime());
    // Each play's burst comes once, at its start.
    if (start > seenPlay && start <= to) {
        seenPlay = start;
        for (int i = 0; i < look.burst; ++i)
            particles.push_back(Spawn(emitter, start, GetTransform().Position()));
    }
    if (look.rate <= 0) return;
    // Particles born longer ago than they live would be gone already, however long nothing was drawn.
    from = std::max(from, to - emitter.startLifetime.Longest());
    double interval = 1.0 / look.rate;
    // Birth times on a fixed grid from the play, so the count never depends on the frame rate.
    double first = start + std::ceil(std::max(0.0, from - start) / interval) * interval;
    // A birth exactly at `from` belongs to the previous call. With start 0 and rate 4, `from` 0.6
    // gives 0.75 directly, while 0.5 lands on itself and moves on to 0.75.
    if (first <= from) first += interval;
    Vec3 now = GetTransform().Position();
    for (double born = first; born <= std::min(to, end); born += interval) {
        // Trails lie along the path walked since the last frame.
        float t = to > from ? static_cast<float>((born - from) / (to - from)) : 1;
        particles.push_back(Spawn(emitter, born, Vec3::Lerp(lastPosition, now, t)));
    }
}

void ParticleRenderer::Draw(Graphics& graphics, const ScreenProjection& view) {
    auto* emitter = GetComponent<ParticleEmitter>();
    double now = Time::GameTime();
    if (!emitter) return;
    // On the first draw, or when the clock has gone back, the gap is empty: no backlog and no
    // trail from a stale position.
    if (lastTime < 0 || now < lastTime) {
        lastTime = now;
        lastPosition = GetTransform().Position();
    }
    // Clearing comes before emitting, so particles added in this call survive.
    if (emitter->ClearTime() > seenClear) {
        seenClear = emitter->ClearTime();
        particles.clear();
    }
    // An emitter stopped since the last draw still owes the births up to its stop time.
    if (emitter->IsPlaying() || emitter->StopTime() > lastTime) Emit(*emitter, lastTime, now);
    lastTime = now;
    lastPosition = GetTransform().Position();
    std::erase_if(particles, [&](const Particle& p) { return now - p.born >= p.lifetime; });
    for (const auto& p : particles)
        DrawParticle(graphics, view, p, now);
}

// Outward motion loses speed evenly, reaching zero at the end of life: with a lifetime of 2, age 1
// has travelled 0.75 of the velocity and age 2 has travelled 1, half of the steady distance.
void ParticleRenderer::DrawParticle(Graphics& g, const ScreenProjection& view, const Particle& p,
                                    double now) const {
    float age = static_cast<float>(now - p.born);
    float t = p.lifetime > 0 ? Clamp01(age / p.lifetime) : 1;
    // What flies out slows down; what rises drifts at its pace.
    float travelled = look.motion == ParticleLook::Motion::Outward ? age * (1 - t / 2) : age;
    Vec2 at = view.ToScreen(p.origin + Vec3{p.velocity.x * travelled, p.velocity.y * travelled});
    float radius = look.radius * size * p.scale * view.PixelsPerUnit();
    // The fade is slow at first and quick at the end: halfway through life 0.75 of the alpha is
    // left.
    Color c = Tinted(look.color, color).WithAlpha(look.color.a * color.a * (1 - t * t));
    switch (look.shape) {
    case ParticleLook::Shape::Dot:
        g.FillCircle(at, radius * (1 - t), c);
        break;
    case ParticleLook::Shape::Plus: {
        // Three pieces that do not overlap, so a fading plus stays even.
        float arm = radius, bar = radius * 0.35f;
        g.FillRect(at - Vec2{arm, bar}, at + Vec2{arm, bar}, c);
        g.FillRect(at + Vec2{-bar, bar}, at + Vec2{bar, arm}, c);
        g.FillRect(at - Vec2{bar, arm}, at + Vec2{bar, -bar}, c);
        break;
    }
    case ParticleLook::Shape::Arrow: {
        float r = radius;
        // Clockwise from the tip, with y up: 0, 1 and 6 form the head, 2 to 5 the shaft.
        Vec2 chevron[] = {at + Vec2{0, r},          at + Vec2{r, 0},           at + Vec2{r * 0.45f, 0},
                          at + Vec2{r * 0.45f, -r}, at + Vec2{-r * 0.45f, -r}, at + Vec2{-r * 0.45f, 0},
                          at + Vec2{-r, 0}};
        // The arrow is not convex: head and shaft apart.
        Vec2 head[] = {chevron[0], chevron[1], chevron[6]};
        Vec2 shaft[] = {chevron[2], chevron[3], chevron[4], chevron[5]};
        g.FillPolygon(head, c);
        g.FillPolygon(shaft, c);
        break;
    }
    case ParticleLook::Shape::Star: {
        // Size swings by a quarter either way, nearly three times a second, timed from each
        // particle's own birth.
        float sparkle = 1 + 0.25f * std::sin(age * 18);
        auto outline =
            Painter::StarPoints(at, radius * sparkle, radius * sparkle * 0.45f, 5, p.spin + age * 90);
        std::vector<Vertex> fan;
        // One triangle per edge around the centre fills the star although it is not convex; the
        // modulo closes the last edge.
        for (size_t i = 0; i < outline.size(); ++i) {
            // Painter's points are y down; a mirrored star is still a star.
            fan.push_back({at, c});
            fan.push_back({outline[i], c});
            fan.push_back({outline[(i + 1) % outline.size()], c});
        }
        g.FillTriangles(fan);
        break;
    }
    case ParticleLook::Shape::Spark: {
        // The streak trails against the velocity, shrinking from three radii at birth to nothing.
        Vec2 dir = p.velocity.Normalized();
        g.DrawLine(at - dir * (radius * 3 * (1 - t)), at, radius, c);
        g.FillCircle(at, radius * 0.8f, Color::White().WithAlpha(c.a));
        break;
    }
    }
}

} // namespace tf::engine
