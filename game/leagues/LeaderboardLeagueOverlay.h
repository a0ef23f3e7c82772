#pragma once

#include "engine/core/Handle.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/GamePanelController.h"

namespace tf {

// Announces a promotion: the icon and name of the league the player is now in, for OverlayTime seconds.
class LeaderboardLeagueOverlay : public GamePanelController<LeaderboardLeagueOverlay> {
public:
    float OverlayTime = 2.5f;
    engine::Ref<engine::Image> LeagueIcon;
    engine::Ref<engine::Text> LeagueName;

protected:
    void DisplayInternal() override;

private:
    engine::Routine CloseLater();
};

} // namespace tf
