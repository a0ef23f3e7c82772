#pragma once

#include "app/CommandLine.h"
#include "app/MatchSeries.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "game/config/User.h"

#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace tf {
class ReadyButtonController;
class TutorialCombatController;
} // namespace tf

namespace tf::engine {
class Button;
}

namespace tf::app {

// Plays the player's side of whole matches through the real input path: every move is a scripted
// press, drag and release on the holders and board cells, or a tap on the ready button, queued for
// the next frame as a finger would make it. Between matches it loads the combat scene again; after the
// last one it asks the engine to quit.
//
// Its play: in a guided turn of the tutorial, the offered gear to the cell it is shown; otherwise take a
// gear it can pay for, preferring one that merges with a gear on the board and
// otherwise putting it in the free cell nearest the ticking gear that touches the ticking gear's group;
// then merge equal gears on the board; then press ready. It starts in the menu with Battle, and after a
// match, when the game has its menu, it goes on as a player does: OK on a notice about the save, taps that
// read a dialog through, Continue on the result screen (which pays the rewards and shows the league table
// moving), then in the menu the upgrade of the cheapest available unit it can pay for, again and again, then
// Battle (the opponent search opens the match), or, after the last match, it stops in the menu. Every step is
// a separate function that taps once when its screen is ready and is tried again if the tap went nowhere.
class Autoplay {
public:
    static constexpr int kMovesPerTurn = 12;

    Autoplay(engine::Engine& engine, int matches);
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    bool IsDone() const { return series.IsDone(); }
    // The winner of every match played, none for one stopped at the time limit.
    const std::vector<std::optional<User>>& Results() const { return series.Results(); }
    bool AllFinished() const { return series.AllFinished(); }

private:
    bool Busy();
    void Play();
    bool ToNextMatch(bool last);
    bool DismissNotice();
    bool ReadDialog();
    bool ContinueFromResult();
    bool UpgradeUnits();
    bool StartBattle();
    bool TapButton(engine::Button* button);
    bool Decide();
    bool FollowTutorial();
    bool BuyFromHolder();
    bool MergeOnBoard();
    bool PressReady();
    void Drag(engine::Vec2 from, engine::Vec2 to);
    void Tap(engine::Vec2 at);

    engine::Engine& engine;
    std::deque<engine::PointerEvent> gesture;
    int settleFrames = 0;
    int movesThisTurn = 0;
    int turnKey = -1;
    bool reachedMenu = false;                       // since the last match ended
    engine::Ref<ReadyButtonController> readyButton; // found once per scene
    engine::Ref<TutorialCombatController> tutorial;
    engine::ScopedConnection matchStartConnection;
    MatchSeries series; // last: it loads the first match as it is made
};

// --autoplay: the bot plays options.matches matches in the combat scene, from options.arena when it is
// set, writing the trace when asked, and goes through the result screens and the menu between them.
// It saves as the game does (each scene start, quit); without a data folder it works in a fresh one
// that it removes, so a run changes no saved game and the same seed plays the same. options.frames stops it
// after that many frames if the matches last longer; options.screenshot then saves the last frame, which
// needs an SdlBackend. 0 when every match that ended had a winner, all of them ended unless the frames ran
// out, and the trace and the picture were written.
int RunAutoplay(const Options& options, engine::EngineConfig config,
                std::unique_ptr<engine::Backend> backend);

} // namespace tf::app
