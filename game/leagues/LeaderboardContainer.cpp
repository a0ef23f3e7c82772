/*
 * Fills the league table panel from the controller's current table, scrolls it to the player's row
 * and plays the move to a new place. A display builds its rows before the daily drift touches the
 * table, so the old order is on screen when the animation starts. Rows pass between pooledCards
 * and leaderboardCards at each build, and playerCard refers to one of those in use. The scrolling
 * and the animation are routines that wait some frames between steps, so they check their
 * references again after waiting.
 */
#include "game/leagues/LeaderboardContainer.h"

#include "engine/runtime/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/LayoutGroup.h"
#include "framework/camera/InputUtils.h"
#include "game/art/Art.h"
#include "game/leagues/LeaderboardConfig.h"
#include "game/leagues/LeaderboardController.h"
#include "game/leagues/LeaderboardLeagueOverlay.h"

#include <algorithm>
#include <utility>

namespace tf {

using engine::NextFrame;
using engine::WaitRealSeconds;

void LeaderboardContainer::InitPanel() {
    if (CloseButton) closeClick = CloseButton->onClick.Add([this] { Close(); });
}

// The order matters: the rows must be built before SimulateLeagueUpdate changes the table, or the
// player's row would already stand in its new place with nothing left to animate. The animation is
// only stored here; ResetScrollInternal runs it once the list has been scrolled to the old place.
void LeaderboardContainer::DisplayInternal() {
    endOfScrollCallback = nullptr;
    RefreshUI();
    BuildCurrentRanks();
    auto& controller = LeaderboardController::Instance();
    int before = controller.CurrentLeaderboard().PlayerPlacement;
    controller.SimulateLeagueUpdate();
    if (controller.CurrentLeaderboard().PlayerPlacement != before)
        endOfScrollCallback = [this] { AnimateRankChange(nullptr); };
    StartRoutine(ResetScrollInternal());
}

void LeaderboardContainer::RefreshUI() {
    const LeaderboardData& table = LeaderboardController::Instance().CurrentLeaderboard();
    const LeagueData* league = LeaderboardConfig::Get().GetLeagueData(table.LeagueId);
    if (!league) engine::Log::Error("The league table's league '{}' is not configured", table.LeagueId);
    if (LeagueIcon) LeagueIcon->sprite = league ? Art::Get(league->Icon) : nullptr;
    if (LeagueName) LeagueName->text = league ? league->Name : std::string();
}

// Cards stay active while pooled. BuildCurrentRanks, which calls this first, either reuses each
// one or switches it off at its end.
void LeaderboardContainer::PoolCards() {
    for (auto& card : leaderboardCards)
        pooledCards.push_back(std::move(card));
    leaderboardCards.clear();
}

void LeaderboardContainer::BuildCurrentRanks() {
    PoolCards();
    playerCard = {};
    const LeaderboardData& table = LeaderboardController::Instance().CurrentLeaderboard();
    for (const Rank& rank : table.Ranks) {
        LeaderboardCard* card = nullptr;
        // Pooled references that yield null are dropped on the way, so a new card is made only
        // when the pool holds no usable one.
        while (!card && !pooledCards.empty()) {
            card = pooledCards.front().Get();
            pooledCards.erase(pooledCards.begin());
        }
        if (!card && LeaderboardCardParent) {
            engine::GameObject* made = engine::Engine::Current().templates.Instantiate(
                LeaderboardCardPrefab, &LeaderboardCardParent->GetTransform());
            card = made ? made->GetComponent<LeaderboardCard>() : nullptr;
        }
        if (!card) {
            engine::Log::Error("The league table has no row template '{}'", LeaderboardCardPrefab);
            return;
        }
        card->GetGameObject().SetActive(true);
        // Moving each card to the end in turn makes the sibling order follow the table, whichever
        // card came out of the pool.
        card->GetTransform().SetAsLastSibling();
        // The size before the card is appended is its 0-based place, the same numbering as
        // PlayerPlacement.
        int placement = static_cast<int>(leaderboardCards.size());
        card->Init(placement, rank);
        if (placement == table.PlayerPlacement) playerCard = card;
        leaderboardCards.emplace_back(card);
    }
    // Rows left over from a longer table stay pooled, out of the list.
    for (auto& spare : pooledCards)
        if (spare) spare->GetGameObject().SetActive(false);
}

engine::Vec3 LeaderboardContainer::GetCenteredPosition() {
    engine::RectTransform* content = LeaderboardCardParent.Get();
    if (!content) return {};
    engine::Vec2 now = content->AnchoredPosition();
    engine::RectTransform* row =
        playerCard ? engine::RectTransform::Of(playerCard->GetGameObject()) : nullptr;
    engine::RectTransform* view = content->ParentRect();
    if (!row || !view) return {now.x, now.y, 0};
    // The layout is applied at once because the rows may have just been rebuilt, and the position
    // read below has to be that of the new order.
    if (auto* layout = content->GetComponent<engine::LayoutGroup>()) layout->Apply();
    // The content hangs from the top of the view by its top edge; the row's local place is from there.
    float rowCentre = row->GetTransform().LocalPosition().y + (0.5f - row->pivot.y) * row->Size().y;
    // With a view 600 high, content 2000 high and a row centre at -900, this gives -300 + 900 =
    // 600, inside the limits 0 to 1400. A first row centred at -50 gives -250, which is clamped to
    // 0.
    float centred = -view->Size().y / 2 - rowCentre;
    // Near either end of the table the list stops at that end rather than show the space beyond it.
    float furthest = std::max(0.0f, content->Size().y - view->Size().y);
    return {now.x, std::clamp(centred, 0.0f, furthest), 0};
}

void LeaderboardContainer::SetContentY(float y) {
    if (!LeaderboardCardParent) return;
    engine::Vec2 at = LeaderboardCardParent->AnchoredPosition();
    LeaderboardCardParent->SetAnchoredPosition({at.x, y});
}

// Waits two frames before measuring and one more before handing over to the stored callback. With
// no rows it ends early and leaves the callback unrun.
engine::Routine LeaderboardContainer::ResetScrollInternal() {
    co_await NextFrame();
    co_await NextFrame();
    if (leaderboardCards.empty()) co_return;
    SetContentY(GetCenteredPosition().y);
    co_await NextFrame();
    // The callback is taken out of the member before it runs, because AnimateRankChange clears
    // endOfScrollCallback and would otherwise destroy the function that is still executing.
    if (auto callback = std::exchange(endOfScrollCallback, nullptr)) callback();
}

void LeaderboardContainer::AnimateRankChange(std::function<void()> callback) {
    // This animation shows the display's own drift as well; a second one beside it would fight it.
    endOfScrollCallback = nullptr;
    StartRoutine(AnimateRankChangeEnum(std::move(callback)));
}

// Expects the table to be changed already while the rows still show the old one. It notes where
// the player's row is, rebuilds the list, detaches the new player's card at the old spot, scrolls
// to the new place and attaches the card again. A promotion, if due, follows.
engine::Routine LeaderboardContainer::AnimateRankChangeEnum(std::function<void()> callback) {
    animating = true;
    if (CloseButton) CloseButton->GetGameObject().SetActive(false);
    Utils::SetInputState(false);
    for (int i = 0; i < 3; ++i)
        co_await NextFrame();
    Utils::SetInputState(false); // the panel's own fade-in switches it on as it starts
    co_await WaitRealSeconds(2 * AnimationTime);

    // Must be read before BuildCurrentRanks, which may give the player's rank to a different card.
    engine::Vec3 from = playerCard && playerCard->Container ? playerCard->Container->GetTransform().Position()
                                                            : engine::Vec3{};
    RefreshUI();
    BuildCurrentRanks();
    if (playerCard) playerCard->SetAttach(false, from);
    co_await NextFrame();

    float start = LeaderboardCardParent ? LeaderboardCardParent->AnchoredPosition().y : 0;
    float target = GetCenteredPosition().y;
    // The tween step goes through this reference and tests it each time, since the tween runs on
    // after this statement and must not rely on a bare this.
    engine::Ref<LeaderboardContainer> self(this);
    engine::Tween::Value(0, 1, ScrollTime,
                         [self, start, target](float v) {
                             if (self)
                                 self->SetContentY(start + (target - start) * std::clamp(v, 0.0f, 1.0f));
                         })
        .SetEase(engine::Ease::InOutExpo)
        .SetRealTime()
        .SetTarget(&GetGameObject());
    // Lasts as long as the tween and, like it, runs in real time, so the card is attached when the
    // scroll is due to end.
    co_await WaitRealSeconds(ScrollTime);

    if (playerCard && playerCard->Container)
        playerCard->SetAttach(true, playerCard->Container->GetTransform().Position());
    co_await WaitRealSeconds(1);

    // This call does more than check: on true the controller already holds the next league's
    // table, with the player last. The overlay therefore shows the new league, while the rows
    // behind it stay those of the old one until the rebuild below.
    if (LeaderboardController::Instance().CheckPlayerLeagueUp()) {
        if (LeaderboardLeagueOverlay* overlay = LeaderboardLeagueOverlay::Instance()) {
            overlay->Display();
            co_await WaitRealSeconds(overlay->OverlayTime);
            RefreshUI();
            BuildCurrentRanks();
            StartRoutine(ResetScrollInternal());
            co_await WaitRealSeconds(1);
        }
    }
    // The panel is restored before the callback runs, so the callback finds IsAnimating false and
    // input on.
    if (CloseButton) CloseButton->GetGameObject().SetActive(true);
    animating = false;
    Utils::SetInputState(true);
    if (callback) callback();
}

} // namespace tf
