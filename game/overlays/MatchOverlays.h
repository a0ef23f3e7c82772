#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/SceneSingleton.h"
#include "game/config/User.h"

#include <vector>

namespace tf {

// The full-screen overlays of the combat scene and the heads-up display around them: the round, turn,
// combat and round-result announcements, the stars, the turn counters, the catch-up banners and the
// sudden-death display. Overlays are shown one after the other from a queue, and while one is shown
// the match waits: units, spawners and the sudden-death timer stand still and, unless the overlay is
// held (the turn banner, which lets the player act), the player's input is off. When the last overlay
// of a finished match runs out, the victory or defeat screen opens.
//
// Build it inside a World::Batch, after the combat scene controller, so that its fields are set when
// it wires itself up and its handlers run after the controller's.
class MatchOverlays : public SceneSingleton<MatchOverlays> {
public:
    struct OverlayData {
        engine::Ref<engine::GameObject> Overlay;
        float Duration = 0; // seconds left
        bool Hold = false;  // stays until released, whatever its duration
    };

    static constexpr float kStarDelay = 1.5f;
    static constexpr float kPopTime = 0.3f;
    static constexpr float kPopScale = 2;

    float OverlayTime = 2;
    engine::Ref<engine::GameObject> RoundStartOverlay;
    engine::Ref<engine::GameObject> PlayerTurnOverlay;
    engine::Ref<engine::GameObject> PlayerCombackBonusOverlay;
    engine::Ref<engine::GameObject> OpponentTurnOverlay;
    engine::Ref<engine::GameObject> OpponentCombackBonusOverlay;
    engine::Ref<engine::GameObject> CombatStartOverlay;
    engine::Ref<engine::GameObject> RoundCompleteOverlay;
    // The round result's title, in the winner's colour.
    engine::Ref<engine::Text> RoundResultText;
    float RoundCompleteOverlayTime = 4;
    // The lit stars, one per round won, in order.
    std::vector<engine::Ref<engine::GameObject>> OpponentActiveStars;
    std::vector<engine::Ref<engine::GameObject>> PlayerActiveStars;
    std::vector<engine::Ref<engine::Text>> CombackBonusText;
    engine::Ref<engine::Text> RoundCount;
    engine::Ref<engine::Text> PlayerTurnCount;
    engine::Ref<engine::Text> OpponentTurnCount;
    engine::Ref<engine::GameObject> SuddenDeathContainer;
    engine::Ref<engine::GameObject> SuddenDeathStripes;
    engine::Ref<engine::GameObject> SuddenDeathOverlay;
    engine::Ref<engine::Text> SuddenDeathTimer;
    engine::Ref<engine::Image> SuddenDeathFillImage;
    engine::Ref<engine::GameObject> SuddenDeathHUD;
    // The result panels the end of the match opens (components implementing IGamePanelController).
    engine::Ref<engine::Component> VictoryScreen;
    engine::Ref<engine::Component> DefeatScreen;

    // Whether an overlay is shown; with ignoreHold a held one at the head does not count.
    bool IsThereOverlayActive(bool ignoreHold) const;
    const std::vector<OverlayData>& Queue() const { return overlayQueue; }

    void OnRoundStart(bool bonus);
    void OnTurnStart();
    void OnCombatStart();
    void OnRoundComplete(User winner);
    void OnSuddenDeath() { SetSuddenDeath(true); }
    void SetSuddenDeath(bool active);
    // Lights the first `wins` stars; a star that lights now pops in after kStarDelay.
    void SetStarScore(const std::vector<engine::Ref<engine::GameObject>>& stars, int wins);
    void AnimateRoundOver();
    void DisplayMatchOver();
    // The player leaves the match: what was queued goes, the opponent wins and the defeat opens.
    void Forfeit();
    void Cleanup();
    void DisableStars();

    void Start() override;
    void Update() override;

protected:
    void AwakeSingleton() override;

private:
    void StepQueue();
    void UpdateSuddenDeathHUD();
    void ReleaseHeldHead();
    void Enqueue(engine::Ref<engine::GameObject> overlay, float duration, bool hold);
    void ShowComebackBanners(User onTurn);
    void LightStar(engine::Ref<engine::GameObject> star);
    bool IsCombatMode() const;

    bool showCombackBonus = false;
    // The catch-up banner waits for its side's turn banner, after the round result and the round.
    engine::Ref<engine::GameObject> pendingComebackBanner;
    std::vector<OverlayData> overlayQueue;
    engine::ScopedConnection roundStartConnection;
    engine::ScopedConnection turnStartConnection;
    engine::ScopedConnection combatStartConnection;
    engine::ScopedConnection combatEndConnection;
    engine::ScopedConnection suddenDeathConnection;
};

} // namespace tf
