#pragma once

#include "engine/core/Component.h"

#include <string>

namespace tf {

// Background music: plays its sound id again each time the last clip has run out, so an id with
// several clips is a playlist.
class BackgroundAudio : public engine::Component {
public:
    std::string SFX;
    float StartDelay = 0;

    void Start() override;
    void Update() override;

private:
    void Play();

    float elapseTimeBackground = 0.1f; // seconds until the next play
};

} // namespace tf
