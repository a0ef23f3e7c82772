#pragma once

#include "engine/core/Component.h"

#include <string>

namespace tf {

// Click and hover sounds of an interface button. The button connects its click and pointer-enter
// events to OnPress and OnHoverEnter.
class ButtonAudio : public engine::Component {
public:
    std::string onPressAudioId = "button_click";
    std::string onHoverEnterAudioId = "button_hover";

    void OnPress() const;
    void OnHoverEnter() const;
};

} // namespace tf
