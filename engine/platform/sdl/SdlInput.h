#pragma once

#include "engine/render/Letterbox.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace tf::engine {

class Input;

// Turns SDL's mouse, wheel and finger events into the engine's pointer events. The left mouse button
// is finger 0; real fingers take the lowest free ids, so the first touch is the primary pointer too.
// Positions go into the letterboxed view: pixels from its bottom left corner.
class SdlInput {
public:
    // outputPerWindow: renderer pixels per window coordinate (above 1 on high-density screens).
    // Returns whether the event was a pointer event.
    bool Handle(const SDL_Event& event, Input& input, const Letterbox& view, Vec2 outputSize,
                Vec2 outputPerWindow);

private:
    int FingerFor(SDL_FingerID sdlId, bool create);
    void Forget(SDL_FingerID sdlId);

    struct Finger {
        SDL_FingerID sdlId;
        int id;
    };
    std::vector<Finger> fingers;
    bool mouseDown = false;
};

} // namespace tf::engine
