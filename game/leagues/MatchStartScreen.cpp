/*
 * Plays a staged search for an opponent and then loads the match scene. DisplayInternal picks the
 * opponent from the league table straight away, stores it in the controller and fills in both
 * sides; Search then only waits, swaps the two containers and starts the fade. Both sides show the
 * same league, since the opponent comes from the player's own table.
 */
#include "game/leagues/MatchStartScreen.h"

#include "engine/runtime/Engine.h"
#include "engine/sdk/Haptics.h"
#include "framework/camera/InputUtils.h"
#include "framework/ui/LoadingScreen.h"
#include "game/art/Art.h"
#include "game/leagues/LeaderboardConfig.h"
#include "game/leagues/LeaderboardController.h"

#include <algorithm>
#include <string>

namespace tf {

// The first draw is repeated until it differs from the player's place. For a player at 99 of 100,
// a draw of 104 is replaced by 100 minus 2 to 9, so 91 to 98. In a table of 5, a draw of 8 may
// become 5 - 7 = -2, which is clamped to 0.
int MatchStartScreen::ChooseOpponentIndex(int playerPlacement, int count, engine::Random& random) {
    int a = playerPlacement;
    while (a == playerPlacement)
        a = playerPlacement + random.Range(-10, 10);
    if (a < 0) a = random.Range(2, 10);
    if (a >= count) a = count - random.Range(2, 10);
    // A table shorter than ten rows would put the correction outside it.
    a = std::clamp(a, 0, std::max(0, count - 1));
    // The correction may land on the player's own row: take the neighbour towards the middle.
    if (a == playerPlacement && count > 1) a += a < count / 2 ? 1 : -1;
    return a;
}

void MatchStartScreen::DisplayInternal() {
    if (FindOpponentContainer) FindOpponentContainer->SetActive(true);
    if (OpponentFoundContainer) OpponentFoundContainer->SetActive(false);

    auto& controller = LeaderboardController::Instance();
    const LeaderboardData& table = controller.CurrentLeaderboard();
    const LeagueData* league = LeaderboardConfig::Get().GetLeagueData(table.LeagueId);
    engine::PicturePtr icon = league ? Art::Get(league->Icon) : nullptr;
    std::string leagueName = league ? league->Name : std::string();
    if (PlayerNameText) PlayerNameText->text = Rank::PlayerName;
    if (PlayerLeagueNameText) PlayerLeagueNameText->text = leagueName;
    if (PlayerLeagueIcon) PlayerLeagueIcon->sprite = icon;
    if (PlayerScoreText) PlayerScoreText->text = std::to_string(table.GetPlayerScore());

    // Cleared first so that an empty table does not leave the opponent of an earlier search in
    // place.
    controller.FoundOpponent.reset();
    if (!table.Ranks.empty()) {
        int index = ChooseOpponentIndex(table.PlayerPlacement, static_cast<int>(table.Ranks.size()),
                                        engine::Random::Shared());
        // Stores a copy of the row, so later sorting or replacing of the table does not change the
        // opponent.
        controller.FoundOpponent = table.Ranks[static_cast<size_t>(index)];
    }
    const Rank shown = controller.FoundOpponent.value_or(Rank{});
    if (EnemyNameText) EnemyNameText->text = shown.Name;
    if (EnemyLeagueNameText) EnemyLeagueNameText->text = leagueName;
    if (EnemyLeagueIcon) EnemyLeagueIcon->sprite = icon;
    if (EnemyScoreText) EnemyScoreText->text = std::to_string(shown.Score);
    StartRoutine(Search());
}

engine::Routine MatchStartScreen::Search() {
    co_await engine::WaitRealSeconds(engine::Random::Shared().Range(1.0f, 3.0f));
    if (FindOpponentContainer) FindOpponentContainer->SetActive(false);
    if (OpponentFoundContainer) OpponentFoundContainer->SetActive(true);
    engine::Haptics::Heavy();
    co_await engine::WaitRealSeconds(FoundTime);
    std::string scene = LoadSceneName;
    // The scene name is captured by value, so the function does not need this screen when the
    // cover calls it. It turns input back on, undoing the switch-off made before the fade.
    auto load = [scene] {
        Utils::SetInputState(true);
        engine::Engine::Current().scenes.LoadScene(scene);
    };
    Utils::SetInputState(false);
    if (LoadingScreen* cover = LoadingScreen::Instance())
        cover->Fade(true, load, FadeTime, FadeDelay);
    else
        load();
}

} // namespace tf
