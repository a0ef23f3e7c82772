#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerEventData.h"

#include <vector>

namespace tf::engine {

class Graphic;

// Turns the pointers of each frame into interface events: it hit-tests the raycast targets front to
// back and sends press, release, click, drag, scroll, enter and exit to the handlers found from the
// front target upwards. Each finger is followed on its own; the mouse also hovers without a press.
//
// Switched off (the component disabled), it sends nothing: presses under way end without a click
// and fingers already down when it is switched on again are ignored until they lift.
class EventSystem : public Component {
public:
    float dragThreshold = 10; // view pixels a press must move before it becomes a drag

    // The last one created that still exists, else any in the scene.
    static EventSystem* Current();

    // The front raycast target under a view point, or nullptr.
    GameObject* RaycastFront(Vec2 point) const;
    // Whether an interface element is under the primary pointer.
    bool IsPointerOverGameObject() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    PointerEventData* Find(int pointerId);
    void Press(PointerEventData& data);
    void Move(PointerEventData& data);
    void Release(PointerEventData& data, bool click);
    void Hover(PointerEventData& data, GameObject* front);
    void Scroll(float amount);
    void FollowFinger(const Touch& touch);
    void UpdateMouse();
    void CancelAll();
    void Forget(int pointerId);
    bool Stopped() const { return !IsActiveAndEnabled(); }

    std::vector<PointerEventData> pointers; // pressed ones
    PointerEventData hover;                 // the mouse while no button is down
    std::vector<int> ignoredFingers;
    Vec2 lastMousePosition;
    bool mouseSeen = false;
    bool updating = false;
    bool cancelPending = false;
};

} // namespace tf::engine
