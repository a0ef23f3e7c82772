#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Easing.h"

namespace tf {

class Rotator;
class UserBoardController;

// What every gear on a board shares: the board it was set up on, its turning part and the quarter
// turns it makes when the ticking gear drives it. The kinds of gear override the virtual operations.
class GearController : public engine::Component {
public:
    // A full turn of the ticking gear: four quarter steps.
    static constexpr float RotationTime = 1.6f;
    static constexpr float QuarterTurnTime = RotationTime / 4;

    engine::Ref<UserBoardController> BoardController;

    virtual void Setup(UserBoardController& board);
    // What this gear adds to the power of a driven group.
    virtual float GetTickPower() const { return 0; }
    // A driven group's power: a real step, or a preview when headless.
    virtual void Tick(float amount, bool headless);
    virtual bool CanMerge(const GearController& other) const;
    // Consumes the other gear into this one.
    virtual void Merge(GearController& other);
    virtual bool IsMovable() const { return true; }
    virtual void SetRotationDirection(int dir, float startingOffset);
    // One quarter turn in this gear's direction, unless the gear is held.
    virtual void Rotate();
    virtual engine::Ease GetRotationEase() const { return engine::Ease::InSine; }

    void SetStopRotation(bool stop) { stopRotation = stop; }
    // A gear in the player's hand is drawn over the interface, banners included.
    void SetHeld(bool held);
    bool IsRotationStopped() const { return stopRotation; }
    int GetRotationDirection() const { return rotationDirection; }
    Rotator* GetRotator() const;

protected:
    int rotationDirection = -1;
    bool stopRotation = false;

private:
    mutable engine::Ref<Rotator> rotator; // looked up on first use, once the children exist
};

} // namespace tf
