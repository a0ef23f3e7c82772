#include "engine/input/Input.h"

#include <algorithm>

namespace tf::engine {

Input::Finger* Input::FindFinger(int id) {
    for (auto& f : fingers)
        if (f.id == id) return &f;
    return nullptr;
}

void Input::BeginFrame() {
    std::erase_if(fingers, [](const Finger& f) { return f.ended || f.canceled; });
    for (auto& f : fingers) {
        f.lastFramePosition = f.position;
        f.began = f.moved = false;
    }
    primaryDown = primaryUp = false;
    back = backQueued;
    backQueued = false;
    debugConsole = debugConsoleQueued;
    debugConsoleQueued = false;
    for (const auto& e : queued) {
        Finger* f = FindFinger(e.fingerId);
        switch (e.type) {
        case PointerEvent::Type::Press:
            if (!f) {
                fingers.push_back({e.fingerId, e.position, e.position, true, false, false, false});
                f = &fingers.back();
            }
            f->position = e.position;
            if (e.fingerId == 0) primaryDown = primaryHeld = true;
            break;
        case PointerEvent::Type::Move:
            if (f) {
                f->position = e.position;
                f->moved = true;
            }
            break;
        case PointerEvent::Type::Release:
        case PointerEvent::Type::Cancel:
            if (f) {
                f->position = e.position;
                (e.type == PointerEvent::Type::Release ? f->ended : f->canceled) = true;
            }
            if (e.fingerId == 0 && primaryHeld) {
                primaryUp = true;
                primaryHeld = false;
            }
            break;
        }
        if (e.fingerId == 0) primaryPosition = e.position;
    }
    queued.clear();
    scroll = scrollQueued;
    scrollQueued = 0;

    touches.clear();
    for (const auto& f : fingers) {
        TouchPhase phase = f.canceled ? TouchPhase::Canceled
                           : f.ended  ? TouchPhase::Ended
                           : f.began  ? TouchPhase::Began
                           : f.moved  ? TouchPhase::Moved
                                      : TouchPhase::Stationary;
        touches.push_back({f.id, f.position, f.position - f.lastFramePosition, phase});
    }
}

} // namespace tf::engine
