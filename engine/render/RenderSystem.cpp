#include "engine/render/RenderSystem.h"

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenProjection.h"

#include <algorithm>

namespace tf::engine {

// The destroyed are dropped when the list has doubled since the last time, not every frame: runs
// that draw nothing never walk it.
void RenderSystem::Add(Renderer* renderer) {
    if (renderers.size() >= pruneAt) {
        std::erase_if(renderers, [](const Ref<Renderer>& r) { return !r; });
        pruneAt = std::max<size_t>(64, 2 * renderers.size());
    }
    renderers.emplace_back(renderer);
}

size_t RenderSystem::RendererCount() const {
    return static_cast<size_t>(std::count_if(renderers.begin(), renderers.end(),
                                             [](const Ref<Renderer>& r) { return static_cast<bool>(r); }));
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
