#include "engine/render/RenderSystem.h"

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenProjection.h"

#include <algorithm>

namespace tf::engine {

void RenderSystem::Add(Renderer* renderer) {
    renderers.emplace_back(renderer);
}

void RenderSystem::PreRender() {
    std::erase_if(renderers, [](const Ref<Renderer>& r) { return !r; });
}

void RenderSystem::Draw(Graphics& graphics) {
    Camera* camera = Camera::Main();
    if (camera) DrawWorld(graphics, *camera, false);
    onDrawScreen.Raise(graphics);
    if (camera) DrawWorld(graphics, *camera, true);
}

void RenderSystem::DrawWorld(Graphics& graphics, Camera& camera, bool overScreen) {
    ScreenProjection view(camera, graphics.Size());
    drawList.clear();
    for (auto& ref : renderers)
        if (Renderer* r = ref.Get(); r && r->overScreen == overScreen && r->IsActiveAndEnabled())
            drawList.push_back(r);
    std::stable_sort(drawList.begin(), drawList.end(),
                     [](Renderer* a, Renderer* b) { return a->sortingOrder < b->sortingOrder; });
    for (Renderer* r : drawList)
        r->Draw(graphics, view);
}

} // namespace tf::engine
