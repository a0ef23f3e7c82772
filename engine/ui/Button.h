#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace tf::engine {

// Raises onClick when a press on it is released on it, while it is interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& data) override;
};

} // namespace tf::engine
