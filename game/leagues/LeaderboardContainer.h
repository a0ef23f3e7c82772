#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/GamePanelController.h"
#include "game/leagues/LeaderboardCard.h"

#include <functional>
#include <string>
#include <vector>

namespace tf {

// The league table panel: the league's icon and name over a scrolling list of rows, one per rank,
// scrolled to the player's row. Rows come from a pool and are never destroyed while the panel lives.
// Each display runs the daily drift; AnimateRankChange shows the player's row moving to its new place
// after a score change, and the promotion that first place brings.
class LeaderboardContainer : public GamePanelController<LeaderboardContainer> {
public:
    static constexpr float ScrollTime = 0.5f;

    engine::Ref<engine::Image> LeagueIcon;
    engine::Ref<engine::Text> LeagueName;
    std::string LeaderboardCardPrefab;
    engine::Ref<engine::RectTransform> LeaderboardCardParent;
    // Closes the panel; hidden while the player's row moves.
    engine::Ref<engine::Button> CloseButton;

    void RefreshUI();
    void BuildCurrentRanks();
    void PoolCards();
    // The content position that shows the player's row in the middle of the view, or as near to it as
    // the ends of the list allow.
    engine::Vec3 GetCenteredPosition();
    // Runs AnimateRankChangeEnum on this panel; callback (if any) when it is over.
    void AnimateRankChange(std::function<void()> callback);
    engine::Routine AnimateRankChangeEnum(std::function<void()> callback);

    const std::vector<engine::Ref<LeaderboardCard>>& Cards() const { return leaderboardCards; }
    LeaderboardCard* PlayerCard() const { return playerCard.Get(); }
    bool IsAnimating() const { return animating; }

protected:
    void InitPanel() override;
    void DisplayInternal() override;

private:
    engine::Routine ResetScrollInternal();
    void SetContentY(float y);

    std::vector<engine::Ref<LeaderboardCard>> pooledCards;
    std::vector<engine::Ref<LeaderboardCard>> leaderboardCards;
    engine::Ref<LeaderboardCard> playerCard;
    std::function<void()> endOfScrollCallback;
    bool animating = false;
    engine::ScopedConnection closeClick;
};

} // namespace tf
