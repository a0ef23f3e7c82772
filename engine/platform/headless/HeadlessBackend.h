#pragma once

#include "engine/platform/headless/NullAudioOutput.h"
#include "engine/runtime/Backend.h"

namespace tf::engine {

// No window: every frame lasts exactly the fixed frame time, input comes from scripts, and sound goes
// to a null output that counts what it was given.
class HeadlessBackend final : public Backend {
public:
    explicit HeadlessBackend(double frameTime = 1.0 / 60.0, Vec2 screen = {540, 960})
        : frameTime(frameTime), screen(screen) {}

    double NextFrameTime(Engine&) override { return frameTime; }
    void PollEvents(Engine&) override {}
    void Render(Engine&) override {}
    Vec2 ScreenSize() const override { return screen; }
    std::unique_ptr<AudioOutput> OpenAudioOutput() override { return std::make_unique<NullAudioOutput>(); }
    void SetFrameTime(double seconds) { frameTime = seconds; }

private:
    double frameTime;
    Vec2 screen;
};

} // namespace tf::engine
