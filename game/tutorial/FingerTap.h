#pragma once

#include "engine/core/Component.h"

namespace tf {

// Lifts its object above its parent's point and lowers it onto it, over and over, in real time, like a
// finger that taps there.
class FingerTap : public engine::Component {
public:
    float Period = 0.9f; // seconds from one tap to the next
    float Distance = 28; // how far it pulls back, in its parent's units

    void Update() override;

private:
    double elapsed = 0;
};

} // namespace tf
