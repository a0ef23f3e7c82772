#include "framework/tutorial/HighlightableObject.h"

#include "engine/core/Transform.h"
#include "engine/sdk/Haptics.h"
#include "framework/visuals/Visibility.h"

namespace tf {

// Emptied before the call, so an action that sets a new HighlightAction doesn't have it wiped
// afterwards.
void HighlightableObject::TriggerHighlightAction() {
    auto action = std::move(HighlightAction);
    HighlightAction = nullptr;
    if (action) action(*this);
}

void HighlightableObject::Highlight() {
    if (Utils::IsVisible(GetTransform().Position())) engine::Haptics::Medium();
}

} // namespace tf
