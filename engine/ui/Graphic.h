#pragma once

#include "engine/core/Component.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Rect.h"

#include <optional>

namespace tf::engine {

class RectTransform;

// What a graphic draws with: the backend, the alpha of the canvas groups above it and the clip of
// the masks above it.
struct UIDrawContext {
    Graphics& graphics;
    float alpha = 1;
    std::optional<Rect> clip;

    // Narrows the clip for one element; RestoreClip goes back to the masks' clip.
    void ClipTo(const Rect& area);
    void RestoreClip();
};

// An interface element that draws in its rectangle and, when it is a raycast target, takes the
// pointer events over it (for itself and the handlers above it).
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    // Multiplies the colour; a selectable sets it to show its normal, pressed or disabled look.
    Color tint = Color::White();

    RectTransform& GetRectTransform() const;
    // Whether a view point falls inside the element's rectangle (edges included).
    bool Contains(Vec2 point) const;
    Color DrawColor(float alpha) const;

    virtual void Draw(UIDrawContext& context) = 0;

    void Awake() override;
};

} // namespace tf::engine
