#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "framework/contextui/ContextUIConfig.h"

namespace tf {

// Base of the small interface widgets that belong to an object of the world and follow it on the
// screen. The ContextUIController creates them, keeps them in its registry or its pool, pushes apart
// the ones that would overlap and calls UpdateContextUI every frame that is drawn, UpdateUnseen every
// other; derived widgets override the virtual operations.
class ContextUI : public engine::Component {
public:
    engine::Ref<engine::GameObject> Container;           // the visible part
    bool DontOverlap = false;                            // moves sideways out of other widgets' way
    bool IgnoreOverlap = false;                          // others do not move out of its way
    engine::Ref<engine::RectTransform> OverlapRectCheck; // the rectangle overlap is tested with
    ContextUIMap data;                                   // the entry it was made from
    engine::Vec3 offset;                                 // world offset from the followed position
    float overlapOffsetX = 0;                            // screen pixels it is shifted left by

    virtual void Setup(engine::GameObject* attached, engine::GameObject* pivot, const ContextUIMap& data);
    virtual void Refresh();
    virtual void UpdateContextUI();
    // What a frame nobody sees still needs: by default only going when its object has gone, as the
    // rest is looks. A widget whose state matters to play overrides it.
    virtual void UpdateUnseen();
    virtual void Cleanup();
    // Visible while its container is active.
    virtual bool IsVisible() const;

    engine::GameObject* GetAttached() const { return attached.Get(); }

protected:
    virtual bool IsAttached() const;
    // Puts the widget at the game camera's screen point of what it follows, less its shift.
    void UpdatePositioning();
    // The world position the widget follows, offset included; nothing when it follows nothing.
    bool FollowedPosition(engine::Vec3& out) const;

    engine::Ref<engine::GameObject> attached;
    engine::Ref<engine::GameObject> pivot;
    // What the widget follows: the pivot when it has one, else the attached object.
    engine::Ref<engine::GameObject> cachedPivotTransform;
};

} // namespace tf
