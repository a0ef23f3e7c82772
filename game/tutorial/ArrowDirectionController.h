#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <vector>

namespace tf {

// The tutorial's arrow from a gear to the cell it belongs on: a line of points, the last one at the
// target drawn full size, each turned along the way. It sits on an arrow indicator object, whose
// picture the points repeat.
class ArrowDirectionController : public engine::Component {
public:
    static constexpr int PointCount = 10;
    static constexpr float PointScale = 0.45f;

    void UpdateArrow(engine::Vec3 from, engine::Vec3 to);
    // Destroys the arrow, its points with it.
    void Cleanup();
    const std::vector<engine::Ref<engine::GameObject>>& Points() const { return points; }

private:
    void MakePoints();

    std::vector<engine::Ref<engine::GameObject>> points;
};

} // namespace tf
