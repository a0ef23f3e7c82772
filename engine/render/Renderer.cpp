/*
 * Signs the renderer up with the current context's RenderSystem on awaking.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Context.h"
#include "engine/render/RenderSystem.h"

namespace tf::engine {

void Renderer::Awake() {
    Context::Current().System<RenderSystem>().Add(this);
}

} // namespace tf::engine
