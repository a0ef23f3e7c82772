#pragma once

#include "engine/core/Handle.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/GamePanelController.h"

namespace tf {

// Announces a newly reached arena when the menu opens after the match that reached it, with the
// arena's icon, and closes itself after a few seconds. The announcement is not saved: one not seen
// before quitting is lost.
class NewArenaOverlay : public GamePanelController<NewArenaOverlay> {
public:
    static constexpr float ShowTime = 4;

    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Text> NameLabel; // the arena's name; may be absent

protected:
    void InitPanel() override;
    void DisplayInternal() override;

private:
    engine::Routine CloseLater();

    engine::RoutineHandle closing;
};

} // namespace tf
