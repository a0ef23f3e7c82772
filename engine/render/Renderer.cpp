#include "engine/render/Renderer.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace tf::engine {

void Renderer::Awake() {
    Engine::Current().System<RenderSystem>().Add(this);
}

} // namespace tf::engine
