#pragma once

#include "engine/core/Component.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Rect.h"

#include <optional>

namespace tf::engine {

// The rectangle of an interface element inside its parent's: anchors as shares of the parent's
// rectangle, a pivot as a share of its own, a size delta added to the anchored span and the anchored
// position of the pivot from the anchor point. Units are the canvas's (reference pixels).
//
// The transform's local position stays the one truth about where the element is, so tweens and code
// may move the transform directly; the anchored position is read back from it, against the anchor
// point as it stood when the element was last brought to its anchors. When the parent's rectangle or
// the anchors change, the element moves with its anchors, as its anchored position says, however
// many frames passed in between.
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
    // interface follows a parent's new rectangle at the frame's first such read, hit test or draw
    // (UISystem::RefreshForReading).
    Quad WorldCorners() const;
    // The smallest upright rectangle around the corners, in view pixels.
    Rect WorldRect() const;

    // Fills the parent's rectangle, inset by the given margins.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // A fixed size at one anchor point of the parent (also the pivot), offset from it.
    void Place(Vec2 anchor, Vec2 size, Vec2 anchoredPosition = {});

    // Follows the anchors after a change of the parent's rectangle.
    void Sync();
    // The same inside the parent's rectangle as already known (none: no parent element), which
    // keeps the interface's refresh, once a frame for every element, parents first, from walking up
    // the parents again; returns the element's own rectangle for its children.
    Rect Sync(const std::optional<Rect>& parentRect);

private:
    std::optional<Rect> ParentArea() const;
    Vec2 SizeIn(Vec2 parentSize) const;
    Vec2 AnchorReference(const std::optional<Rect>& parentRect) const;

    Vec2 anchoredPosition;
    Vec2 written;
    Vec2 reference; // the anchor point at the last sync, under syncedParent
    const Transform* syncedParent = nullptr;
    bool synced = false;
};

} // namespace tf::engine
