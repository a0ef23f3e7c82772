#pragma once

#include "engine/core/Templates.h"

namespace tf {

// The tutorial's templates: the pointing finger, an interface element that taps towards the point it
// is placed on.
class TutorialTemplates {
public:
    static constexpr const char* FingerId = "tutorial_finger";

    static void Register(engine::Templates& templates);
};

} // namespace tf
