/*
 * Opens itself during panel setup if ArenaController has flagged a new arena, fills in that
 * arena's details and starts the countdown to its own closing.
 */
#include "game/arena/NewArenaOverlay.h"

#include "framework/visuals/Icons.h"
#include "game/arena/ArenaController.h"

namespace tf {

void NewArenaOverlay::InitPanel() {
    ArenaController& progress = ArenaController::Instance();
    if (!progress.IsNewArenaUnseen) return;
    // Cleared before showing, so the next menu does not announce the arena again.
    progress.IsNewArenaUnseen = false;
    Display();
}

void NewArenaOverlay::DisplayInternal() {
    const ArenaController& progress = ArenaController::Instance();
    ArenaData arena = progress.GetArena(progress.ArenaIndex());
    if (Icon) Icon->sprite = Utils::GetIcon(arena.Icon());
    if (NameLabel) NameLabel->text = arena.Name();
    // Displaying again restarts the full wait.
    StopRoutine(closing);
    closing = StartRoutine(CloseLater());
}

engine::Routine NewArenaOverlay::CloseLater() {
    co_await engine::WaitRealSeconds(ShowTime);
    Close();
}

} // namespace tf
