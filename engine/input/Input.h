#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace tf::engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger (or the mouse, which is finger 0) as seen this frame. Positions are in screen pixels,
// origin at the bottom left, y up.
struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

struct PointerEvent {
    enum class Type { Press, Move, Release, Cancel };
    Type type = Type::Press;
    int fingerId = 0;
    Vec2 position;
};

// Pointer state for one frame, built from the events the backend (or a test) queued before it.
class Input {
public:
    void Queue(PointerEvent e) { queued.push_back(e); }
    void QueuePress(Vec2 p, int finger = 0) { Queue({PointerEvent::Type::Press, finger, p}); }
    void QueueMove(Vec2 p, int finger = 0) { Queue({PointerEvent::Type::Move, finger, p}); }
    void QueueRelease(Vec2 p, int finger = 0) { Queue({PointerEvent::Type::Release, finger, p}); }
    void QueueScroll(float amount) { scrollQueued += amount; }
    // The platform's way back: a phone's back button, Escape, the mouse's right or back button.
    void QueueBack() { backQueued = true; }
    // The key that opens the debug console (F12 or the backquote in a window).
    void QueueDebugConsole() { debugConsoleQueued = true; }

    // Called once at the start of each frame.
    void BeginFrame();

    int TouchCount() const { return static_cast<int>(touches.size()); }
    const Touch& GetTouch(int i) const { return touches[static_cast<size_t>(i)]; }
    const std::vector<Touch>& Touches() const { return touches; }

    // The primary pointer (finger 0 / the mouse's left button).
    bool GetPointerDown() const { return primaryDown; }
    bool GetPointer() const { return primaryHeld; }
    bool GetPointerUp() const { return primaryUp; }
    Vec2 PointerPosition() const { return primaryPosition; }
    float ScrollDelta() const { return scroll; }
    bool GetBackDown() const { return back; }
    bool GetDebugConsoleDown() const { return debugConsole; }

private:
    struct Finger {
        int id;
        Vec2 position;
        Vec2 lastFramePosition;
        bool began, ended, canceled, moved;
    };
    Finger* FindFinger(int id);

    std::vector<PointerEvent> queued;
    std::vector<Finger> fingers;
    std::vector<Touch> touches;
    bool primaryDown = false, primaryHeld = false, primaryUp = false;
    Vec2 primaryPosition;
    float scroll = 0, scrollQueued = 0;
    bool back = false, backQueued = false;
    bool debugConsole = false, debugConsoleQueued = false;
};

} // namespace tf::engine
