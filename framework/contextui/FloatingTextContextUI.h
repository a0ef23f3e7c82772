#pragma once

#include "engine/ui/Text.h"
#include "framework/contextui/FloatingContextUI.h"

#include <string>

namespace tf {

// A short-lived text (damage numbers, "Not enough!") that pops up with a little random flourish:
// it grows in, sways about the vertical axis, drifts sideways and drops, then shrinks away. With an
// AnimationTime of 0 it just shows until it is destroyed.
class FloatingTextContextUI : public FloatingContextUI {
public:
    engine::Ref<engine::Text> text;
    float AnimationTime = 0.3f;

    void SetText(const std::string& value);

    void Start() override;
};

} // namespace tf
