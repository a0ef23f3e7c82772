/*
 * Shows one arena at a time and redraws the whole panel from ArenaController's progress whenever
 * the shown index changes or the panel is displayed. The arrows only move displayedArenaIndex,
 * never the player's real progress. RefreshArena works out whether the shown arena is completed,
 * current or still ahead, and passes that on to the marker and delimiter steps, which reuse a
 * fixed set of scene objects by showing and hiding them.
 */
#include "game/arena/ArenaPanel.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/Show.h"
#include "framework/visuals/Icons.h"
#include "game/arena/ArenaController.h"
#include "game/config/GameData.h"
#include "game/leagues/MatchStartScreen.h"

#include <fmt/format.h>

namespace tf {

namespace {

// Lets a button be shown or hidden like any other object; a missing one is ignored. The inner call
// needs its tf:: prefix, because this overload hides the one in tf from an unqualified call made
// here.
void Show(const engine::Ref<engine::Button>& button, bool visible) {
    if (button) tf::Show(engine::Ref<engine::GameObject>(&button->GetGameObject()), visible);
}

} // namespace

void ArenaPanel::InitPanel() {
    displayedArenaIndex = ArenaController::Instance().ArenaIndex();
    if (BattleButton) BattleButton->onClick.Add(this, [this] { Battle(); });
    if (LeftButton) LeftButton->onClick.Add(this, [this] { Left(); });
    if (RightButton) RightButton->onClick.Add(this, [this] { Right(); });
}

// The search for an opponent opens the match.
void ArenaPanel::Battle() {
    MatchStartScreen* search = MatchStartScreen::Instance();
    // Everything is checked before the button is switched off, so it is not left dead with no
    // search screen opened.
    if (!BattleButton || !BattleButton->interactable || !search) return;
    // A second press finds the button switched off.
    BattleButton->interactable = false;
    search->Display();
}

void ArenaPanel::Left() {
    if (displayedArenaIndex <= 0) return;
    --displayedArenaIndex;
    RefreshArena();
}

void ArenaPanel::Right() {
    if (displayedArenaIndex >= static_cast<int>(ArenaController::Instance().Arenas.size()) - 1) return;
    ++displayedArenaIndex;
    RefreshArena();
}

void ArenaPanel::RefreshArena() {
    const ArenaController& progress = ArenaController::Instance();
    int shown = displayedArenaIndex;
    ArenaData arena = progress.GetArena(shown);
    int last = static_cast<int>(progress.Arenas.size()) - 1;
    Show(LeftButton, shown > 0);
    Show(RightButton, shown < last);

    bool completed = shown < progress.ArenaIndex();
    // The current arena shows its real wins, a completed one its full count and one still ahead 0,
    // as arenaWins belongs to the current arena alone.
    int wins = shown == progress.ArenaIndex() ? progress.ArenaWins() : completed ? arena.Wins : 0;
    if (Icon) Icon->sprite = Utils::GetIcon(arena.Icon());
    // An arena that needs no wins shows a full bar, which also keeps the division away from zero;
    // 3 wins of 10 give 0.3.
    if (Progress)
        Progress->SetValueWithoutNotify(
            completed || arena.Wins <= 0 ? 1 : static_cast<float>(wins) / static_cast<float>(arena.Wins));
    if (ProgressLabel)
        ProgressLabel->text = completed ? "Arena Completed!" : fmt::format("{0} / {1}", wins, arena.Wins);
    if (NameLabel) NameLabel->text = arena.Name();
    if (IndexLabel) IndexLabel->text = fmt::format("Arena {0}", arena.Index + 1);
    for (auto& object : DisableIfCompleted)
        Show(object, !completed);
    RefreshMarkers(shown, wins, completed);
    RefreshDelimiters(arena.Wins, completed);
    Show(BattleButton, shown == progress.ArenaIndex());
}

void ArenaPanel::RefreshMarkers(int arena, int wins, bool completed) {
    // Counts the markers handed out so far. It stays 0 for a completed arena, so the loop at the
    // end hides them all.
    size_t used = 0;
    int arenaWins = ArenaController::Instance().GetArena(arena).Wins;
    if (!completed) {
        for (const auto& [id, unit] : GameData::Get().UnitData) {
            // Units beyond the number of markers in the scene get none.
            if (used >= UnlockPoints.size()) break;
            if (unit.UnlockArenaIndex != arena) continue;
            bool collected = wins >= unit.UnlockBattleIndex;
            Show(UnlockPoints[used], true);
            if (used < NotCollectedPoints.size()) Show(NotCollectedPoints[used], !collected);
            if (used < CollectedPoints.size()) Show(CollectedPoints[used], collected);
            if (used < UnlockIcons.size() && UnlockIcons[used])
                UnlockIcons[used]->sprite = Utils::GetIcon(unit.Icon);
            // A unit unlocking at win 4 of 10 sits at 0.4 of the bar.
            Place(used, arenaWins > 0 ? static_cast<float>(unit.UnlockBattleIndex) / arenaWins : 0);
            ++used;
        }
    }
    for (size_t i = used; i < UnlockPoints.size(); ++i)
        Show(UnlockPoints[i], false);
}

void ArenaPanel::Place(size_t marker, float share) {
    auto* rect = UnlockPoints[marker] ? engine::RectTransform::Of(*UnlockPoints[marker]) : nullptr;
    if (!rect) return;
    // Units that unlock at the same win stand side by side instead of on top of each other.
    int before = 0;
    // Counts only markers before this one, which RefreshMarkers has already placed in the same
    // pass. The exact comparison works because equal unlock wins are divided by the same total.
    // With markers 50 wide, the third at one spot is shifted by 2 * 50 * 1.1 = 110.
    for (size_t i = 0; i < marker; ++i)
        if (auto* other = UnlockPoints[i] ? engine::RectTransform::Of(*UnlockPoints[i]) : nullptr)
            before += other->anchorMin.x == share;
    float height = rect->AnchoredPosition().y;
    rect->anchorMin.x = rect->anchorMax.x = share;
    rect->SetAnchoredPosition({static_cast<float>(before) * rect->Size().x * 1.1f, height});
}

void ArenaPanel::RefreshDelimiters(int arenaWins, bool completed) {
    // Five wins need 4 delimiters to cut the bar into 5 parts. If the scene has too few, none are
    // shown rather than a misleading part of them.
    int count = completed || static_cast<int>(Delimiters.size()) < arenaWins - 1 ? 0 : arenaWins - 1;
    for (size_t j = 0; j < Delimiters.size(); ++j)
        Show(Delimiters[j], static_cast<int>(j) < count);
    if (!DelimiterRow || !Progress) return;
    auto* bar = engine::RectTransform::Of(Progress->GetGameObject());
    if (!bar) return;
    // Cut down to a whole number: a bar 503 wide with 4 delimiters gives 503 / 5 = 100.6, so 100.
    float step = static_cast<float>(static_cast<int>(bar->Size().x / static_cast<float>(count + 1)));
    DelimiterRow->padding.left = step;
    // The delimiters have no width of their own, so the same step spaces them along the bar.
    DelimiterRow->spacing = step;
}

} // namespace tf
