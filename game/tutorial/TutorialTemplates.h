#pragma once

#include "engine/core/Math.h"
#include "engine/core/Templates.h"

#include <optional>

namespace tf::engine {
class GameObject;
class Transform;
} // namespace tf::engine

namespace tf {

// The tutorial's templates: the pointing finger, an interface element whose hand hangs above the
// point it is placed on and taps down at it.
class TutorialTemplates {
public:
    static constexpr const char* FingerId = "tutorial_finger";

    static void Register(engine::Templates& templates);
    // A finger from the template the template map names for the tutorial finger; nullptr (logged)
    // when it names none.
    static engine::GameObject* MakeFinger();
    // Makes the finger a child of the target pointing at the middle of the target's rectangle, shifted
    // by `at`; without `at` its local position stays as it was.
    static void PutFinger(engine::GameObject& finger, engine::Transform& target,
                          std::optional<engine::Vec2> at);
};

} // namespace tf
