#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/GamePanelController.h"

#include <string>

namespace tf {

// The search for an opponent before a match: the player's side at once, then after a moment a player
// of the league table near the player's place as the one found, and then the match's scene. The one
// shown is for display only; the opponent's play comes from the arena.
class MatchStartScreen : public GamePanelController<MatchStartScreen> {
public:
    static constexpr float FoundTime = 4;
    static constexpr float FadeTime = 0.4f;
    static constexpr float FadeDelay = 2;

    std::string LoadSceneName;
    engine::Ref<engine::GameObject> FindOpponentContainer;
    engine::Ref<engine::GameObject> OpponentFoundContainer;
    engine::Ref<engine::Text> PlayerNameText;
    engine::Ref<engine::Text> PlayerLeagueNameText;
    engine::Ref<engine::Text> PlayerScoreText;
    engine::Ref<engine::Text> EnemyNameText;
    engine::Ref<engine::Text> EnemyLeagueNameText;
    engine::Ref<engine::Text> EnemyScoreText;
    engine::Ref<engine::Image> PlayerLeagueIcon;
    engine::Ref<engine::Image> EnemyLeagueIcon;

    // The row shown as the opponent: within ten places of the player's and never the player's own,
    // except where a table's end pushes it back in (2 to 9 places from that end). Always inside a
    // table of count rows (0 for an empty one).
    static int ChooseOpponentIndex(int playerPlacement, int count, engine::Random& random);

protected:
    void DisplayInternal() override;

private:
    engine::Routine Search();
};

} // namespace tf
