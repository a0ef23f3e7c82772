#pragma once

#include "engine/core/Component.h"

#include <string>

namespace tf {

// Plays a sound whenever its object is switched on, a frame late so whatever switched it on has
// finished setting up.
class EnableAudio : public engine::Component {
public:
    std::string SFX;

    void OnEnable() override { executeNextFrame = true; }
    void LateUpdate() override;

private:
    bool executeNextFrame = false;
};

} // namespace tf
