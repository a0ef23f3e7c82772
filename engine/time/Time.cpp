/*
 * Gives game code static access to the TimeState of the current context. Each call looks the state
 * up anew, so nothing is cached here and a context has to be current.
 */
#include "engine/time/Time.h"

#include "engine/core/Context.h"

namespace tf::engine {

namespace {
TimeState& Clocks() {
    return Context::Current().Get<TimeState>();
}
} // namespace

float Time::DeltaTime() {
    return Clocks().deltaTime;
}
float Time::UnscaledDeltaTime() {
    return Clocks().unscaledDeltaTime;
}
float Time::FixedDeltaTime() {
    return Clocks().fixedDeltaTime;
}
float Time::TimeScale() {
    return Clocks().timeScale;
}
// A negative scale becomes 0, so -0.5 stores 0; there is no upper limit.
void Time::SetTimeScale(float scale) {
    Clocks().timeScale = scale < 0 ? 0 : scale;
}
double Time::GameTime() {
    return Clocks().time;
}
double Time::UnscaledTime() {
    return Clocks().unscaledTime;
}
double Time::TimeSinceLevelLoad() {
    return Clocks().timeSinceLevelLoad;
}
uint64_t Time::FrameCount() {
    return Clocks().frameCount;
}
int Time::TargetFrameRate() {
    return Clocks().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    Clocks().targetFrameRate = fps;
}
// Negative rates become 0, which means never.
void Time::SetIdleFrameRate(int fps) {
    Clocks().idleFrameRate = fps < 0 ? 0 : fps;
}

} // namespace tf::engine
