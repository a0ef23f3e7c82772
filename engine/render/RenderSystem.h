#pragma once

#include "engine/core/Context.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

#include <cstdint>
#include <vector>

namespace tf::engine {

class Camera;
class Graphics;
class Renderer;

// Draws a frame: the renderers through the main camera, in sorting order, then whatever draws in
// view pixels on top (the interface), then the renderers marked over the screen. Backends without a
// display never call Draw.
class RenderSystem : public EngineSystem {
public:
    void Add(Renderer* renderer);
    void Draw(Graphics& graphics);
    // Renderers whose objects still exist.
    size_t RendererCount() const;

    // After the world, in view pixels.
    Event<Graphics&> onDrawScreen;

private:
    // A renderer's place in the frame as one number: under or over the screen, then by sorting
    // order, then in the order they were added.
    struct Drawn {
        uint64_t place;
        Renderer* renderer;
    };
    static uint64_t Place(const Renderer& renderer, size_t added);
    static constexpr uint64_t kOverScreen = uint64_t{1} << 63;
    // The renderers that draw this frame, in drawing order; the index of the first over the screen.
    size_t GatherDrawList();

    std::vector<Ref<Renderer>> renderers;
    std::vector<Drawn> drawList; // kept to draw without allocating
    size_t pruneAt = 64;
};

} // namespace tf::engine
