#pragma once

#include "engine/core/Component.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Rect.h"

namespace tf::engine {

// The rectangle of an interface element inside its parent's: anchors as shares of the parent's
// rectangle, a pivot as a share of its own, a size delta added to the anchored span and the anchored
// position of the pivot from the anchor point. Units are the canvas's (reference pixels).
//
// The transform's local position stays the one truth about where the element is, so tweens and code
// may move the transform directly; the anchored position is read back from it. When the parent's
// rectangle or the anchors change, the element moves with its anchors, as its anchored position says.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};

    static RectTransform* Of(const GameObject& object);
    RectTransform* ParentRect() const;

    Vec2 AnchoredPosition();
    void SetAnchoredPosition(Vec2 position);
    // The rectangle's size: the anchored share of the parent's size plus the size delta.
    Vec2 Size() const;
    void SetSize(Vec2 size);
    // In local units, relative to the pivot.
    Rect GetRect() const;
    // Bottom left, bottom right, top right, top left, in view pixels, where the element stands: the
    // interface follows a parent's new rectangle at the frame's refresh (UISystem::Refresh).
    Quad WorldCorners() const;
    // The smallest upright rectangle around the corners, in view pixels.
    Rect WorldRect() const;

    // Fills the parent's rectangle, inset by the given margins.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // A fixed size at one anchor point of the parent (also the pivot), offset from it.
    void Place(Vec2 anchor, Vec2 size, Vec2 anchoredPosition = {});

    // Follows the anchors after a change of the parent's rectangle; the interface's refresh calls it
    // for every element once a frame, parents first.
    void Sync();

private:
    Vec2 AnchorReference() const;

    Vec2 anchoredPosition;
    Vec2 written;
    bool synced = false;
};

} // namespace tf::engine
