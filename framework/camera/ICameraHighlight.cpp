/*
 * Finds the camera highlight through a scene search and keeps the hit in a context-owned handle,
 * so later calls search again only when that handle no longer yields a highlight.
 */
#include "framework/camera/ICameraHighlight.h"

#include "engine/core/Component.h"
#include "engine/runtime/Engine.h"

namespace tf {

namespace {
struct FoundHighlight {
    engine::Ref<engine::Component> component;
};
} // namespace

ICameraHighlight* ICameraHighlight::Find() {
    if (!engine::Engine::HasCurrent()) return nullptr;
    auto& found = engine::Context::Current().Owned<FoundHighlight>();
    if (auto* alive = dynamic_cast<ICameraHighlight*>(found.component.Get())) return alive;
    auto* highlight = engine::Engine::Current().world.FindObjectOfType<ICameraHighlight>();
    found.component = dynamic_cast<engine::Component*>(highlight);
    return highlight;
}

} // namespace tf
