#include "engine/render/RenderSystem.h"

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenProjection.h"

#include <algorithm>
#include <tuple>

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
    if (!camera) {
        onDrawScreen.Raise(graphics);
        return;
    }
    size_t overScreen = GatherDrawList();
    ScreenProjection view(*camera, graphics.Size());
    for (size_t i = 0; i < overScreen; ++i)
        drawList[i].renderer->Draw(graphics, view);
    onDrawScreen.Raise(graphics);
    for (size_t i = overScreen; i < drawList.size(); ++i)
        drawList[i].renderer->Draw(graphics, view);
}

size_t RenderSystem::GatherDrawList() {
    drawList.clear();
    for (size_t i = 0; i < renderers.size(); ++i)
        if (Renderer* r = renderers[i].Get(); r && r->IsActiveAndEnabled())
            drawList.push_back({r->overScreen, r->sortingOrder, i, r});
    // Every key differs, so this order is the stable one, without the buffer a stable sort takes.
    std::sort(drawList.begin(), drawList.end(), [](const Drawn& a, const Drawn& b) {
        return std::tie(a.overScreen, a.sortingOrder, a.added) <
               std::tie(b.overScreen, b.sortingOrder, b.added);
    });
    auto firstOver =
        std::partition_point(drawList.begin(), drawList.end(), [](const Drawn& d) { return !d.overScreen; });
    return static_cast<size_t>(firstOver - drawList.begin());
}

} // namespace tf::engine
