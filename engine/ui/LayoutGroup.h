#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tf::engine {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Lines up the active children of its object in sibling order, left to right or top to bottom, inside
// its rectangle less the padding, with spacing between them. Children keep their own sizes unless the
// group shares the main axis out among them (forceExpandMain) or stretches them across
// (forceExpandCross). childAlignment places the row in the free space: x 0 left to 1 right, y 0 bottom
// to 1 top. With fitToChildren the group's own size along its axis becomes what the children need,
// as a scrolling list's content does.
class LayoutGroup : public Component {
public:
    Padding padding;
    float spacing = 0;
    Vec2 childAlignment{0, 1};
    bool forceExpandMain = false;
    bool forceExpandCross = false;
    bool fitToChildren = false;

    // Places the children now; the interface does it every frame before input and drawing.
    void Apply();

    void Awake() override;

protected:
    explicit LayoutGroup(bool vertical) : vertical(vertical) {}

private:
    bool vertical;
};

} // namespace tf::engine
