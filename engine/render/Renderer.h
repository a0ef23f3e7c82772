#pragma once

#include "engine/core/Component.h"

namespace tf::engine {

class Graphics;
class ScreenProjection;

// Anything the game camera draws. Lower sorting orders are drawn first (further back); equal orders
// keep the order in which the renderers were created. A renderer over the screen is drawn after the
// interface, as a thing held in the hand is.
class Renderer : public Component {
public:
    int sortingOrder = 0;
    bool overScreen = false;

    void Awake() override;
    virtual void Draw(Graphics& graphics, const ScreenProjection& view) = 0;
};

} // namespace tf::engine
