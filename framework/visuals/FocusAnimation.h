#pragma once

#include <functional>

namespace tf::engine {
class Transform;
}

namespace tf::Utils {

// Brings an interface element to the middle of the screen at twice its size, holds it there for two
// seconds and puts it back, with the player's input off meanwhile. It waits first for a second in which
// no panel is open and the camera highlight is still, and the highlight is blocked while it runs.
// Nothing happens, and nobody is called back, without an element or a camera highlight; an element
// that dies on the way gives the input back without calling back. Runs on the scene attachment.
void FocusAnimateUI(engine::Transform* transform, std::function<void()> callback);

} // namespace tf::Utils
