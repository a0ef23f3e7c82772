#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tf::engine {

class RectTransform;

// The root of an interface drawn over the game, in screen space. A root canvas scales itself so that
// its reference resolution fills the screen: the scale factor follows the width, the height, or a
// blend of both (matchWidthOrHeight 0 to 1, in log space, as phones of other shapes need). Root
// canvases draw in the order of sortingOrder, then of creation; a canvas inside another one is
// drawn with its parent's.
class Canvas : public Component {
public:
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    bool IsRootCanvas() const;
    // The outermost canvas above this one, or this one.
    Canvas& RootCanvas();
    // View pixels per canvas unit.
    float ScaleFactor();
    // Fits a root canvas to the current screen: its rectangle, position and scale.
    void FitToScreen();

    void Awake() override;

private:
    float ComputeScaleFactor() const;
};

} // namespace tf::engine
