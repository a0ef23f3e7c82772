#pragma once

#include "engine/audio/AudioOutput.h"
#include "engine/render/Screen.h"

#include <memory>
#include <string>

namespace tf::engine {

class Engine;

// The platform seam: where frame time, input, pictures and sound come from and go to.
class Backend : public Screen, public AudioOutputSource {
public:
    virtual ~Backend() = default;

    // Seconds since the previous frame (the first frame returns the target frame time).
    virtual double NextFrameTime(Engine& engine) = 0;
    // Moves the platform's pending input into the engine's queue.
    virtual void PollEvents(Engine& engine) = 0;
    virtual void Render(Engine& engine) = 0;
    // Where the platform shows the product's name (a window's title); nowhere by default.
    virtual void SetTitle(const std::string& /*title*/) {}
    std::unique_ptr<AudioOutput> OpenAudioOutput() override { return nullptr; }
};

} // namespace tf::engine
