#pragma once

#include "engine/core/Context.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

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
    void DrawWorld(Graphics& graphics, Camera& camera, bool overScreen);

    std::vector<Ref<Renderer>> renderers;
    std::vector<Renderer*> drawList;
    size_t pruneAt = 64;
};

} // namespace tf::engine
