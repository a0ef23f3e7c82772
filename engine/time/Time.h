#pragma once

#include <cstdint>

namespace tf::engine {

// The clocks of the frame loop. Game timers read the scaled values; fades and other interface
// timing read the unscaled ones.
struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;
    double time = 0;
    double unscaledTime = 0;
    double timeSinceLevelLoad = 0;
    double fixedTime = 0;
    double fixedAccumulator = 0;
    uint64_t frameCount = 0;
    int targetFrameRate = 60;
    // Frames a second once the player has left the window alone for a while, in a scene where nothing
    // needs watching; 0: never. Each scene load resets it.
    int idleFrameRate = 0;
    bool inFixedStep = false;
};

// Static view of the current engine's clocks, as game code reads them.
class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static double GameTime();
    static double UnscaledTime();
    static double TimeSinceLevelLoad();
    static uint64_t FrameCount();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    static void SetIdleFrameRate(int fps);
};

} // namespace tf::engine
