#pragma once

#include "engine/core/Component.h"

namespace tf::engine {

class Graphics;
class ScreenProjection;

// Anything the game camera draws. Lower sorting orders are drawn first (further back); equal orders
// keep the order in which the renderers were created.
class Renderer : public Component {
public:
    int sortingOrder = 0;

    void Awake() override;
    virtual void Draw(Graphics& graphics, const ScreenProjection& view) = 0;
};

} // namespace tf::engine
