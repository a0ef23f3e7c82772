/*
 * Match events add announcements to overlayQueue, and Update works through it from the front: show
 * the head, count its time down, hide it, move on. A handler that adds an overlay first releases a
 * held head, so that a turn banner makes way for what follows. Once the queue runs empty, the
 * display is reset and, if the match is over, the result screen opens. The sudden-death display
 * runs beside the queue and is switched by SetSuddenDeath according to whether combat is active.
 */
#include "game/overlays/MatchOverlays.h"

#include "engine/core/Log.h"
#include "engine/sdk/Haptics.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "framework/camera/InputUtils.h"
#include "framework/core/VFXConfig.h"
#include "framework/data/DataLoader.h"
#include "framework/format/ConversionUtils.h"
#include "framework/localization/LocalizedLabel.h"
#include "framework/ui/IGamePanelController.h"
#include "framework/ui/Show.h"
#include "game/art/Palette.h"
#include "game/combat/CombatMatchSceneController.h"
#include "game/config/GameConfig.h"
#include "game/match/CombatMatchController.h"
#include "game/match/MatchPauseLink.h"
#include "game/match/MatchSounds.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace tf {

using engine::GameObject;
using engine::Ref;

namespace {

// Labels are optional: one that is not set is skipped, so callers need no check of their own.
void SetText(const Ref<engine::Text>& label, std::string text) {
    if (label) label->text = std::move(text);
}

} // namespace

void MatchOverlays::AwakeSingleton() {
    Cleanup();
    DisableStars();
    std::string bonus = "+" + ConversionUtils::ToAA(GameConfig::Get().CogsCatchup, 2);
    for (auto& label : CombackBonusText)
        SetText(label, bonus);

    auto& match = CombatMatchController::Instance();
    roundStartConnection = match.onRoundStart.Add([this](bool bonus) { OnRoundStart(bonus); });
    turnStartConnection = match.onTurnStart.Add([this] { OnTurnStart(); });
    combatEndConnection = match.onCombatEnd.Add([this](User winner) { OnRoundComplete(winner); });
    // Without a combat scene controller the overlays still work, but no sudden-death announcement
    // is connected.
    if (auto* scene = CombatMatchSceneController::Instance())
        suddenDeathConnection = scene->onSuddenDeath.Add([this] { OnSuddenDeath(); });

    // The combat scene asks through its pause link whether an overlay holds the match; once this
    // is gone the link hears "nothing shown".
    Ref<MatchOverlays> self(this);
    MatchPauseLink::SetOverlayQuery([self](bool ignoreHold) {
        const MatchOverlays* overlays = self.Get();
        return overlays && overlays->IsThereOverlayActive(ignoreHold);
    });
    MatchPauseLink::SetOverlayTimes({OverlayTime, RoundCompleteOverlayTime});
}

void MatchOverlays::Start() {
    // After the scene controller's own handler, so combat mode is already on when ours runs.
    combatStartConnection = CombatMatchController::Instance().onCombatStart.Add([this] { OnCombatStart(); });
}

// An overlay counts from the moment it is queued, even before StepQueue has shown it, so there is
// no gap in which the match could run on.
bool MatchOverlays::IsThereOverlayActive(bool ignoreHold) const {
    return !overlayQueue.empty() && !(ignoreHold && overlayQueue.front().Hold);
}

void MatchOverlays::Update() {
    StepQueue();
    UpdateSuddenDeathHUD();
}

void MatchOverlays::StepQueue() {
    if (overlayQueue.empty()) return;
    OverlayData& head = overlayQueue.front();
    // The inactive check makes the opening steps run once per overlay. An entry without an object
    // shows nothing but still takes up its time.
    if (head.Overlay && !head.Overlay->ActiveSelf()) {
        head.Overlay->SetActive(true);
        bool turn = head.Overlay == PlayerTurnOverlay || head.Overlay == OpponentTurnOverlay;
        if (turn && pendingComebackBanner) {
            Show(pendingComebackBanner, true);
            pendingComebackBanner.Reset();
        }
        // A held overlay lets the player act.
        if (!head.Hold) Utils::SetInputState(false);
        engine::Haptics::Heavy();
    }
    // Time runs down for a held overlay too. The turn banner starts at 0 and goes negative, so
    // once released it closes on the next step instead of starting a countdown.
    head.Duration -= engine::Time::DeltaTime();
    if (head.Duration >= 0 || head.Hold) return;

    // Hide before erasing, since head refers into the vector and is invalid afterwards. Input
    // comes back on here even when more overlays wait; the next one turns it off again when it is
    // shown, unless it is held.
    Show(head.Overlay, false);
    overlayQueue.erase(overlayQueue.begin());
    Utils::SetInputState(true);
    if (!overlayQueue.empty()) return;
    Cleanup();
    // Checked after the queue has emptied, so the result screen waits until the final round result
    // has been seen.
    if (CombatMatchController::Instance().IsMatchOver()) DisplayMatchOver();
}

void MatchOverlays::UpdateSuddenDeathHUD() {
    // Runs while the HUD is visible, which leaves the text and fill that SetSuddenDeath cleared
    // untouched once the HUD is hidden.
    if (!SuddenDeathHUD || !SuddenDeathHUD->ActiveSelf()) return;
    auto* scene = CombatMatchSceneController::Instance();
    if (!scene) return;
    float timer = scene->SuddenDeathTimer;
    SetText(SuddenDeathTimer, fmt::format("{}s", static_cast<int>(std::nearbyint(timer))));
    float total = GameConfig::Get().SuddenDeathTime;
    // The fill grows as time runs out: with 20 seconds in total and 5 left it is 1 - 5 / 20 =
    // 0.75. A total of zero or less shows a full bar and avoids the division.
    if (SuddenDeathFillImage) SuddenDeathFillImage->fillAmount = total > 0 ? 1 - timer / total : 1;
}

// Clears the flag on the front entry only and hides nothing itself; StepQueue closes the overlay
// on its next pass.
void MatchOverlays::ReleaseHeldHead() {
    if (!overlayQueue.empty()) overlayQueue.front().Hold = false;
}

void MatchOverlays::Enqueue(Ref<GameObject> overlay, float duration, bool hold) {
    overlayQueue.push_back({std::move(overlay), duration, hold});
}

void MatchOverlays::OnRoundStart(bool bonus) {
    SetSuddenDeath(false);
    // Kept until the round's first turn starts, when it is known whose banner to show.
    showCombackBonus = bonus;
    ReleaseHeldHead();
    SetText(RoundCount, fmt::format("Round {}", CombatMatchController::Instance().GetTotalRoundCount() + 1));
    Enqueue(RoundStartOverlay, OverlayTime, false);
}

void MatchOverlays::OnTurnStart() {
    ReleaseHeldHead();
    auto& match = CombatMatchController::Instance();
    int turns = match.TurnsPerRound();
    // The side's turn under way or next; a side done with the round stays at its last one.
    auto counter = [&](User user) {
        // The count is capped at the turns per round: with 3 turns, a count of 1 shows 2/3, and a
        // count of 3 shows 3/3 rather than 4/3.
        std::string turn = std::to_string(std::min(match.GetTurnCount(user) + 1, turns));
        return DataLoader::Instance().LocalizedOr("UI.TurnCounter", fmt::format("{}/{}", turn, turns), turn,
                                                  turns);
    };
    SetText(PlayerTurnCount, counter(User::Player));
    SetText(OpponentTurnCount, counter(User::Opponent));
    User onTurn = match.TurnActiveUser;
    // Held, it stays until the next overlay comes.
    Enqueue(onTurn == User::Player ? PlayerTurnOverlay : OpponentTurnOverlay, 0, true);
    // Has to come before StepQueue, which may show the new turn overlay right away and looks for
    // the pending banner at that moment.
    ShowComebackBanners(onTurn);
    // The previous turn's banner goes at once.
    StepQueue();
}

// Acts on the first turn of a round with a bonus; the flag is cleared at the end, so later turns
// of that round bring no banner.
void MatchOverlays::ShowComebackBanners(User onTurn) {
    if (showCombackBonus) {
        pendingComebackBanner =
            onTurn == User::Player ? PlayerCombackBonusOverlay : OpponentCombackBonusOverlay;
        // Until the first turn of the round is under way: the round result, the round and the turn.
        engine::Tween::DelayedCall(RoundCompleteOverlayTime + 2 * OverlayTime, [this] {
            Show(PlayerCombackBonusOverlay, false);
            Show(OpponentCombackBonusOverlay, false);
            pendingComebackBanner.Reset();
        }).SetTarget(&GetGameObject());
    }
    showCombackBonus = false;
}

void MatchOverlays::OnCombatStart() {
    ReleaseHeldHead();
    Enqueue(CombatStartOverlay, OverlayTime, false);
    // Combat mode is already on by now, so passing false brings up the container and the countdown
    // HUD rather than hiding them.
    SetSuddenDeath(false);
}

void MatchOverlays::OnRoundComplete(User winner) {
    ReleaseHeldHead();
    if (auto* title = RoundResultText.Get()) {
        bool won = winner == User::Player;
        // The localized label is optional; without it the title keeps its text and still takes the
        // winner's colour.
        if (auto* label = title->GetComponent<LocalizedLabel>())
            label->Localize(won ? "UI.RoundWon" : "UI.RoundLost");
        title->color = won ? Palette::kPlayer : Palette::kOpponent;
    }
    Enqueue(RoundCompleteOverlay, RoundCompleteOverlayTime, false);
    AnimateRoundOver();
}

void MatchOverlays::AnimateRoundOver() {
    auto& match = CombatMatchController::Instance();
    SetStarScore(PlayerActiveStars, match.GetWonRoundCount(User::Player));
    SetStarScore(OpponentActiveStars, match.GetWonRoundCount(User::Opponent));
}

void MatchOverlays::SetStarScore(const std::vector<Ref<GameObject>>& stars, int wins) {
    for (int i = 0; i < static_cast<int>(stars.size()); ++i) {
        const Ref<GameObject>& star = stars[static_cast<size_t>(i)];
        if (!star) continue;
        // Lit stars and stars beyond the score are set at once; a star newly earned goes through
        // the delayed pop. With 2 wins and the first of three stars lit, the first stays on, the
        // second pops in and the third stays off.
        if (star->ActiveSelf() || i >= wins)
            star->SetActive(i < wins);
        else
            LightStar(star);
    }
}

void MatchOverlays::LightStar(Ref<GameObject> star) {
    engine::Tween::DelayedCall(kStarDelay, [star] {
        // The star may have been destroyed during the delay, so the reference is tested again
        // before use.
        if (!star) return;
        star->SetActive(true);
        // Starts at double size and shrinks to 1; OutBack dips slightly below the final size
        // before settling.
        star->GetTransform().SetLocalScale(engine::Vec3::One() * kPopScale);
        engine::Tween::Scale(star, 1, kPopTime).SetEase(engine::Ease::OutBack);
        MatchSounds::Play("StarGain");
        VFXConfig* effects = VFXConfig::Instance();
        // The effect is an extra: without a configuration the star is already lit and its sound
        // played.
        if (!effects) return;
        engine::Transform& at = star->GetTransform();
        if (GameObject* vfx = effects->Spawn("StarVFX", at.Position())) {
            vfx->GetTransform().SetParent(&at);
            vfx->GetTransform().SetLocalPosition({});
        }
    }).SetTarget(&GetGameObject());
}

// Container visibility follows combat mode, while active chooses between the countdown HUD and the
// stripes with their announcement. Text and fill are cleared in both cases, and a visible HUD is
// filled again on the next update.
void MatchOverlays::SetSuddenDeath(bool active) {
    bool combat = IsCombatMode();
    Show(SuddenDeathContainer, combat);
    Show(SuddenDeathStripes, active);
    Show(SuddenDeathOverlay, active);
    SetText(SuddenDeathTimer, "");
    if (SuddenDeathFillImage) SuddenDeathFillImage->fillAmount = 0;
    if (!active) {
        Show(SuddenDeathHUD, combat);
        return;
    }
    Show(SuddenDeathHUD, false);
    // The announcement goes; the stripes stay for the rest of the combat.
    engine::Tween::DelayedCall(OverlayTime * 0.5f, [this] {
        Show(SuddenDeathOverlay, false);
    }).SetTarget(&GetGameObject());
}

void MatchOverlays::DisplayMatchOver() {
    bool lost = CombatMatchController::Instance().GetMatchWinner() == User::Opponent;
    // Anything other than an opponent win opens the victory screen.
    const Ref<engine::Component>& screen = lost ? DefeatScreen : VictoryScreen;
    // The cast gives null both for a screen that is not set and for a component that is no panel,
    // so either case is logged instead of failing.
    if (auto* panel = dynamic_cast<IGamePanelController*>(screen.Get()))
        panel->Display();
    else
        engine::Log::Error("No {} screen to open at the end of the match", lost ? "defeat" : "victory");
    engine::Haptics::Heavy();
}

void MatchOverlays::Forfeit() {
    auto& match = CombatMatchController::Instance();
    if (match.IsMatchOver()) return;
    // Emptying the queue keeps StepQueue from later reaching its own end-of-match step for these
    // entries. It also skips the place where input is switched back on, so that is done by hand
    // below.
    overlayQueue.clear();
    Cleanup();
    Utils::SetInputState(true);
    // The forfeit is recorded before the screen opens, because DisplayMatchOver asks the match who
    // won.
    match.Forfeit(User::Player);
    DisplayMatchOver();
}

// Hides the queued kinds of overlay but leaves the queue itself alone; Forfeit clears it
// separately. Resetting sudden death also brings the countdown HUD back into line with combat
// mode.
void MatchOverlays::Cleanup() {
    for (auto* overlay : {&RoundStartOverlay, &PlayerTurnOverlay, &OpponentTurnOverlay, &CombatStartOverlay,
                          &RoundCompleteOverlay})
        Show(*overlay, false);
    SetSuddenDeath(false);
}

void MatchOverlays::DisableStars() {
    for (auto* stars : {&PlayerActiveStars, &OpponentActiveStars})
        for (auto& star : *stars)
            Show(star, false);
}

// Without a scene controller this counts as no combat, which keeps the sudden-death container and
// HUD hidden.
bool MatchOverlays::IsCombatMode() const {
    auto* scene = CombatMatchSceneController::Instance();
    return scene && scene->CombatActive;
}

} // namespace tf
