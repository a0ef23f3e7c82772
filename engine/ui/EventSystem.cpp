/*
 * Turns touches, mouse movement and scrolling into calls on the handler interfaces of objects
 * under the pointer. Each frame Update follows the fingers first, then the mouse, then the scroll.
 * A finger has a record in pointers from press to release, while hover serves the mouse between
 * presses; id 0 belongs to both, so only one of them drives it at a time. Handlers can disable
 * this component in the middle of all this, so the loops recheck their state after callbacks and
 * cancelling waits until Update has finished.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Context.h"
#include "engine/core/Guard.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UISystem.h"

#include <algorithm>

namespace tf::engine {

namespace {

// The running engine's last event system to wake.
struct Registration {
    Ref<EventSystem> current;
};

// Kept with the current context rather than in a static, so each context has its own registration.
Ref<EventSystem>& Registered() {
    return Context::Current().Owned<Registration>().current;
}

// The object nearest to `from`, upwards, with a live handler of kind H.
template <class H>
GameObject* HandlerObject(GameObject* from) {
    // A disabled handler does not end the search: the walk goes on to the parents.
    for (Transform* t = from ? &from->GetTransform() : nullptr; t; t = t->Parent())
        for (auto* c : t->GetGameObject().GetComponents<Component>())
            if (dynamic_cast<H*>(c) && c->IsActiveAndEnabled()) return &t->GetGameObject();
    return nullptr;
}

// Calls every live handler of kind H on the object. Handlers are gathered first: one may add or
// remove components (destruction waits for the end of the frame).
template <class H, class Call>
void Execute(GameObject* target, const Call& call) {
    // Callers pass the result of HandlerObject straight in, so null simply means nobody to call.
    if (!target) return;
    std::vector<H*> handlers;
    for (auto* c : target->GetComponents<Component>())
        if (auto* h = dynamic_cast<H*>(c); h && c->IsActiveAndEnabled()) handlers.push_back(h);
    for (H* h : handlers)
        Guarded("Pointer handler", dynamic_cast<Component*>(h), [&] { call(*h); });
}

// Ordered from the object itself up to the root, which is also the order in which Hover calls
// exits and enters.
std::vector<GameObject*> Chain(GameObject* front) {
    std::vector<GameObject*> chain;
    for (Transform* t = front ? &front->GetTransform() : nullptr; t; t = t->Parent())
        chain.push_back(&t->GetGameObject());
    return chain;
}

bool Contains(const std::vector<GameObject*>& chain, GameObject* object) {
    return std::find(chain.begin(), chain.end(), object) != chain.end();
}

} // namespace

// Falls back to a search of the world when the registered system is gone or none has woken yet.
EventSystem* EventSystem::Current() {
    if (!Context::HasCurrent()) return nullptr;
    if (EventSystem* current = Registered().Get()) return current;
    return Context::Current().world.FindObjectOfType<EventSystem>(true);
}

void EventSystem::Awake() {
    Registered() = this;
}

void EventSystem::OnEnable() {
    // Fingers already down belong to whatever had them while this was off.
    ignoredFingers.clear();
    for (const auto& touch : Context::Current().Get<Input>().Touches())
        if (touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled)
            ignoredFingers.push_back(touch.fingerId);
    // Counting the present position as seen means the mouse hovers nothing until it next moves.
    lastMousePosition = Context::Current().Get<Input>().PointerPosition();
    mouseSeen = true;
}

void EventSystem::OnDisable() {
    // During Update a handler may be running on a record inside pointers, and CancelAll empties
    // that list. So the flag only stops the loops, and Update cancels at its end.
    cancelPending = true;
    if (!updating) CancelAll();
}

GameObject* EventSystem::RaycastFront(Vec2 point) const {
    auto hits = Context::Current().System<UISystem>().Raycast(point);
    return hits.empty() ? nullptr : &hits.front()->GetGameObject();
}

bool EventSystem::IsPointerOverGameObject() const {
    const Input& input = Context::Current().Get<Input>();
    return RaycastFront(input.PointerPosition()) != nullptr;
}

PointerEventData* EventSystem::Find(int pointerId) {
    for (auto& p : pointers)
        if (p.pointerId == pointerId) return &p;
    return nullptr;
}

void EventSystem::Forget(int pointerId) {
    std::erase_if(pointers, [&](const PointerEventData& p) { return p.pointerId == pointerId; });
}

void EventSystem::Update() {
    const Input& input = Context::Current().Get<Input>();
    updating = true;
    // A copy, so handlers cannot disturb the list being walked.
    std::vector<Touch> touches = input.Touches();
    for (const auto& touch : touches) {
        if (Stopped() || cancelPending) break;
        FollowFinger(touch);
    }
    if (!Stopped() && !cancelPending) UpdateMouse();
    if (!Stopped() && !cancelPending && input.ScrollDelta() != 0) Scroll(input.ScrollDelta());
    updating = false;
    if (cancelPending) CancelAll();
}

void EventSystem::FollowFinger(const Touch& touch) {
    bool lifted = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    // An ignored finger stays ignored until it lifts; its moves reach nobody.
    if (auto ignored = std::find(ignoredFingers.begin(), ignoredFingers.end(), touch.fingerId);
        ignored != ignoredFingers.end()) {
        if (touch.phase != TouchPhase::Began) {
            if (lifted) ignoredFingers.erase(ignored);
            return;
        }
        ignoredFingers.erase(ignored); // lifted unseen and down again: a new press
    }
    PointerEventData* data = Find(touch.fingerId);
    if (!data) {
        // A finger seen only when already held went down while nobody was watching.
        if (!lifted && touch.phase != TouchPhase::Began) {
            ignoredFingers.push_back(touch.fingerId);
            return;
        }
        pointers.push_back({});
        data = &pointers.back();
        data->pointerId = touch.fingerId;
        data->position = touch.position;
        if (touch.fingerId == 0) {
            // The mouse carries its hover into the press.
            data->pointerEnter = hover.pointerEnter;
            // Handed over, not shared: if both records kept the object, each would send it an
            // exit.
            hover.pointerEnter.Reset();
        }
        // An unmoved finger gets no Move, hence no drag or hover change.
        Press(*data);
    } else if (touch.position != data->position) {
        data->delta = touch.position - data->position;
        data->position = touch.position;
        Move(*data);
    }
    if (!lifted || Stopped() || cancelPending) return;
    // A cancelled touch is released like a lifted one, but without a click.
    Release(*Find(touch.fingerId), touch.phase == TouchPhase::Ended);
    Forget(touch.fingerId);
    // Release has just ended the hover, and this keeps the mouse from hovering again at the same
    // spot until it moves.
    if (touch.fingerId == 0) lastMousePosition = touch.position;
}

void EventSystem::UpdateMouse() {
    // While pointer 0 is pressed, its own record handles the hover.
    if (Find(0)) return;
    Vec2 position = Context::Current().Get<Input>().PointerPosition();
    if (mouseSeen && position == lastMousePosition) return;
    mouseSeen = true;
    lastMousePosition = position;
    hover.pointerId = 0;
    hover.delta = position - hover.position;
    hover.position = position;
    Hover(hover, RaycastFront(position));
}

void EventSystem::Scroll(float amount) {
    // Set here because UpdateMouse may have returned without refreshing it.
    hover.position = Context::Current().Get<Input>().PointerPosition();
    hover.scrollDelta = amount;
    // The nearest scroll handler upwards takes it, so scrolling over a button inside a list
    // reaches the list.
    GameObject* target = HandlerObject<IScrollHandler>(RaycastFront(hover.position));
    Execute<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(hover); });
    // The record outlives this call, and later hover events must not carry an old scroll amount.
    hover.scrollDelta = 0;
}

// Sends exits and enters only where the two parent chains differ. Going from C to D, both children
// of B, exits C and enters D while B hears nothing. A null front exits the whole old chain.
void EventSystem::Hover(PointerEventData& data, GameObject* front) {
    GameObject* old = data.pointerEnter.Get();
    if (old == front) return;
    auto left = Chain(old), entered = Chain(front);
    // Stored before the callbacks, so handlers already see the new object in the data.
    data.pointerEnter = front;
    for (GameObject* o : left)
        if (!Contains(entered, o))
            Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    for (GameObject* o : entered) {
        if (Stopped()) return;
        if (!Contains(left, o))
            Execute<IPointerEnterHandler>(o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
    }
}

void EventSystem::Press(PointerEventData& data) {
    GameObject* front = RaycastFront(data.position);
    // Enters come before the press, so a touched object is entered before it is pressed.
    Hover(data, front);
    if (Stopped()) return;
    data.pressPosition = data.position;
    data.delta = {};
    data.eligibleForClick = true;
    data.dragging = false;
    GameObject* pressed = HandlerObject<IPointerDownHandler>(front);
    if (pressed)
        Execute<IPointerDownHandler>(pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    else
        pressed = HandlerObject<IPointerClickHandler>(front);
    data.pointerPress = pressed;
    // Looked up separately from the press, so the two may be different ancestors of the same front
    // object.
    data.pointerDrag = HandlerObject<IDragHandler>(front);
}

void EventSystem::Move(PointerEventData& data) {
    Hover(data, RaycastFront(data.position));
    GameObject* drag = data.pointerDrag.Get();
    if (Stopped() || !drag) return;
    if (!data.dragging) {
        // Measured from where the press began, not from the last step: with a threshold of 10,
        // straight moves of 6 and then 5 start the drag on the second. Once dragging, the distance
        // no longer matters.
        if (Vec2::Distance(data.position, data.pressPosition) < dragThreshold) return;
        data.dragging = true;
        // A drag taken by another object (a list under a button) ends the press without a click.
        if (GameObject* press = data.pointerPress.Get(); press && press != drag) {
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            // Cleared so that Release does not send a second pointer up. When one object takes
            // both press and drag, this block is skipped and the press can still end in a click.
            data.pointerPress.Reset();
            data.eligibleForClick = false;
        }
        if (Stopped()) return;
        Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnBeginDrag(data); });
        if (Stopped()) return;
    }
    // The move that begins a drag also delivers its first OnDrag.
    Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
}

// Calls go out in a fixed order: pointer up, click, end of drag, then the exits.
void EventSystem::Release(PointerEventData& data, bool click) {
    GameObject* front = RaycastFront(data.position);
    if (GameObject* press = data.pointerPress.Get()) {
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        if (click && data.eligibleForClick && !Stopped() &&
            HandlerObject<IPointerClickHandler>(front) == press)
            Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    // OnEndDrag is sent only if the threshold was passed and OnBeginDrag went out.
    if (GameObject* drag = data.pointerDrag.Get(); drag && data.dragging)
        Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnEndDrag(data); });
    data.pointerPress.Reset();
    data.pointerDrag.Reset();
    data.dragging = false;
    data.eligibleForClick = false;
    Hover(data, nullptr);
}

// Ends everything as if each finger had lifted, passing false so that no click results, then
// clears the mouse hover.
void EventSystem::CancelAll() {
    cancelPending = false;
    // Handlers of these last releases may touch the list; work on what was pressed now.
    std::vector<PointerEventData> pressed = std::move(pointers);
    // A moved-from vector has no promised contents, so it is emptied explicitly.
    pointers.clear();
    for (auto& data : pressed)
        Release(data, false);
    Hover(hover, nullptr);
}

} // namespace tf::engine
