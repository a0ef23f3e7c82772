#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Easing.h"

namespace tf {

// The turning part of a gear. Turns are whole quarters counted as an integer, so the angle a gear
// rests at stays exact however long the match runs; only a turn in progress is interpolated.
class Rotator : public engine::Component {
public:
    // Degrees about the view axis, as currently shown.
    float Angle() const;
    // Rests at the given angle; later quarters are counted from there.
    void SetAngle(float degrees);
    // Stops a running turn where it stands and turns a quarter in the given direction from there.
    // The turn ends on the quarter next to the one nearest the angle reached.
    void Turn(int direction, float seconds, engine::Ease ease);
    bool IsTurning() const { return turnDirection != 0; }

    void Update() override;

private:
    float RestAngle() const;
    void Apply();

    float baseDegrees = 0;
    int quarter = 0; // 0..3, the quarter the gear rests at or a turn ends on
    int turnDirection = 0;
    float fromDegrees = 0;
    float elapsed = 0;
    float duration = 0;
    engine::Ease turnEase = engine::Ease::Linear;
};

} // namespace tf
