#pragma once

#include "engine/core/Component.h"

#include <limits>

namespace tf::engine {

// The data of a particle-like effect: how long it emits and how long its particles live. Drawing is
// left to the renderer, which reads the play, stop and clear times against the game clock.
class ParticleEmitter : public Component {
public:
    struct StartLifetime {
        enum class Mode { Constant, TwoConstants };
        Mode mode = Mode::Constant;
        float constant = 5;
        // Each particle draws its lifetime between these two.
        float constantMin = 5;
        float constantMax = 5;

        float Longest() const;
    };

    float duration = 5;
    StartLifetime startLifetime;
    bool looping = true;

    // Starts emitting from the beginning; an emitter already playing carries on.
    void Play();
    // Stops emitting; particles already out live their lifetime.
    void Stop();
    // Removes the particles already out.
    void Clear();

    bool IsPlaying() const { return playing; }
    // Game-clock times of the last Play, Stop and Clear; -infinity before the first.
    double PlayTime() const { return playTime; }
    double StopTime() const { return stopTime; }
    double ClearTime() const { return clearTime; }
    // Duration plus the longest start lifetime: how long one play can leave particles on screen.
    float LongestLifetime() const { return duration + startLifetime.Longest(); }

private:
    static constexpr double kNever = -std::numeric_limits<double>::infinity();

    bool playing = false;
    double playTime = kNever;
    double stopTime = kNever;
    double clearTime = kNever;
};

} // namespace tf::engine
