#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/render/TextRenderer.h"

namespace tf {

class GearHolder;
class TouchArea;
struct GearData;

// The panel over one gear holder: the cost label and the touch handling that buys the offered gear.
// Dragging the holder's gear onto the board and letting go there pays for it and hands it to the
// player's board input, which puts it down in the same frame.
class GearHolderContextUI : public engine::Component {
public:
    engine::Ref<engine::TextRenderer> CostText;
    engine::Ref<tf::TouchArea> TouchArea;
    engine::Ref<tf::GearHolder> GearHolder;

    // Serves the holder: its offer, the touch area's press and release, and the player's purse.
    void Setup(tf::GearHolder& holder);
    void Cleanup();
    void UpdateContextUI();
    void RefreshCost();
    void OnCogsChanged() { RefreshCost(); }
    void OnTouched();
    void OnReleased();

    bool IsHolding() const { return isHolding; }
    bool IsShown() const { return shown; }

    void Update() override { UpdateContextUI(); }
    void OnDestroy() override { Cleanup(); }

private:
    const GearData* OfferedGear() const;
    bool CanAct() const;
    void FollowPointer();
    void SetShown(bool value);

    bool isHolding = false;
    bool shown = true;
    engine::ScopedConnection gearIdConnection;
    engine::ScopedConnection touchedConnection;
    engine::ScopedConnection releasedConnection;
    engine::ScopedConnection cogsConnection;
};

} // namespace tf
