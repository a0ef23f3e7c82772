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

uint64_t RenderSystem::Place(const Renderer& renderer, size_t added) {
    // The sorting order moved up by 2^31 compares as unsigned; 31 bits count far more renderers than
    // a scene has.
    uint64_t order = static_cast<uint32_t>(renderer.sortingOrder) ^ 0x80000000u;
    return (renderer.overScreen ? kOverScreen : 0) | order << 31 | (added & 0x7FFFFFFFu);
}

size_t RenderSystem::GatherDrawList() {
    drawList.clear();
    for (size_t i = 0; i < renderers.size(); ++i)
        if (Renderer* r = renderers[i].Get(); r && r->IsActiveAndEnabled())
            drawList.push_back({Place(*r, i), r});
    // Every place differs, so this order is the stable one, without the buffer a stable sort takes.
    std::sort(drawList.begin(), drawList.end(),
              [](const Drawn& a, const Drawn& b) { return a.place < b.place; });
    auto firstOver = std::partition_point(drawList.begin(), drawList.end(),
                                          [](const Drawn& d) { return (d.place & kOverScreen) == 0; });
    return static_cast<size_t>(firstOver - drawList.begin());
}

} // namespace tf::engine
