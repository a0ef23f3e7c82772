/*
 * Sorts SDL events into presses, moves, releases, scrolls, back requests and the debug console on
 * Input, with pointer positions turned into view points first. A finger gets its id on its press,
 * is looked up by it on each move, and gives it up after its release. The mouse and the fingers
 * share the id space through mouseDown, which keeps id 0 for a held left button and lets hover
 * moves be dropped while fingers are down.
 */
#include "engine/platform/sdl/SdlInput.h"

#include "engine/input/Input.h"

#include <algorithm>

namespace tf::engine {

int SdlInput::FingerFor(SDL_FingerID sdlId, bool create) {
    for (auto& f : fingers)
        if (f.sdlId == sdlId) return f.id;
    if (!create) return -1;
    // A held left button already owns id 0, so the search then starts at 1. With ids 0 and 2
    // taken, a new finger gets 1.
    int id = mouseDown ? 1 : 0;
    while (std::any_of(fingers.begin(), fingers.end(), [&](const Finger& f) { return f.id == id; }))
        ++id;
    fingers.push_back({sdlId, id});
    return id;
}

void SdlInput::Forget(SDL_FingerID sdlId) {
    std::erase_if(fingers, [&](const Finger& f) { return f.sdlId == sdlId; });
}

bool SdlInput::Handle(const SDL_Event& e, Input& input, const Letterbox& view, Vec2 outputSize,
                      Vec2 outputPerWindow) {
    auto fromWindow = [&](float x, float y) {
        return view.WindowToView({x * outputPerWindow.x, y * outputPerWindow.y});
    };
    // Fingers report 0..1 across the window.
    auto fromTouch = [&](float x, float y) {
        return view.WindowToView({x * outputSize.x, y * outputSize.y});
    };

    switch (e.type) {
    case SDL_KEYDOWN:
        // A held key would otherwise queue back or the console again with each repeat.
        if (e.key.repeat) return false;
        if (e.key.keysym.sym == SDLK_F12 || e.key.keysym.sym == SDLK_BACKQUOTE) {
            input.QueueDebugConsole();
            return true;
        }
        if (e.key.keysym.sym != SDLK_ESCAPE && e.key.keysym.sym != SDLK_AC_BACK) return false;
        input.QueueBack();
        return true;
    case SDL_MOUSEBUTTONDOWN:
        // These buttons act on the press alone; their releases fail the left button test below and
        // are left unhandled.
        if (e.button.which != SDL_TOUCH_MOUSEID &&
            (e.button.button == SDL_BUTTON_RIGHT || e.button.button == SDL_BUTTON_X1)) {
            input.QueueBack();
            return true;
        }
        [[fallthrough]];
    case SDL_MOUSEBUTTONUP: {
        // Touches arrive as finger events; their mouse copies would press twice.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
        Vec2 p = fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        mouseDown = e.type == SDL_MOUSEBUTTONDOWN;
        mouseDown ? input.QueuePress(p, 0) : input.QueueRelease(p, 0);
        return true;
    }
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
        // A hovering mouse must not drag a finger that holds the primary id.
        if (!mouseDown && !fingers.empty()) return true;
        input.QueueMove(fromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)), 0);
        return true;
    case SDL_MOUSEWHEEL:
        if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
        input.QueueScroll(e.wheel.preciseY);
        return true;
    case SDL_FINGERDOWN:
        input.QueuePress(fromTouch(e.tfinger.x, e.tfinger.y), FingerFor(e.tfinger.fingerId, true));
        return true;
    case SDL_FINGERMOTION:
        // A finger whose press was not seen here has no id, so its move queues nothing but still
        // counts as handled.
        if (int id = FingerFor(e.tfinger.fingerId, false); id >= 0)
            input.QueueMove(fromTouch(e.tfinger.x, e.tfinger.y), id);
        return true;
    case SDL_FINGERUP:
        if (int id = FingerFor(e.tfinger.fingerId, false); id >= 0) {
            input.QueueRelease(fromTouch(e.tfinger.x, e.tfinger.y), id);
            // Only after the release is queued may the id go free for the next finger.
            Forget(e.tfinger.fingerId);
        }
        return true;
    default:
        return false;
    }
}

} // namespace tf::engine
