/*
 * Runs the button that ends the player's turn. Combat events set a flag, and each update combines
 * it with the turn, the match state, open panels and the hold to decide whether the button is
 * active. A click ends the turn in the match, pays the turn's cogs through the board input, then
 * scatters icons and plays a sound.
 */
#include "game/input/ReadyButtonController.h"

#include "engine/core/GameObject.h"
#include "framework/visuals/IconBurst.h"
#include "game/config/GameConfig.h"
#include "game/input/PlayerBoardInputController.h"
#include "game/match/CombatMatchController.h"
#include "game/match/CombatScene.h"
#include "game/match/MatchSounds.h"

#include <fmt/format.h>

namespace tf {

namespace {

// The cogs of the turn scatter from the button.
constexpr const char* kBurstIcon = "icon_gear";
constexpr int kBurstCount = 5;
constexpr float kBurstTime = 0.25f;

} // namespace

void ReadyButtonController::Awake() {
    if (Button) clickConnection = Button->onClick.Add([this] { OnClick(); });
    auto& match = CombatMatchController::Instance();
    combatStartConnection = match.onCombatStart.Add([this] { CombatStart(); });
    combatEndConnection = match.onCombatEnd.Add([this](User winner) { CombatEnd(winner); });
    // The same config value that the board input's EndTurn pays, so label and payment agree.
    if (CogRewardLabel) CogRewardLabel->text = fmt::format("+{}", GameConfig::Get().CogsPerTurn);
}

bool ReadyButtonController::IsShown() const {
    CombatScene* scene = CombatScene::Current();
    auto& match = CombatMatchController::Instance();
    // Nothing to end behind a panel (the result screens included) or once the match is decided.
    return !heldHidden && !combat && match.TurnActiveUser == User::Player && !match.IsMatchOver() &&
           !(scene && (scene->IsOverlayActive(true) || scene->IsPanelOpen()));
}

void ReadyButtonController::Update() {
    if (!Button) return;
    bool shown = IsShown();
    // Switched only on a change, not at each frame.
    if (Button->GetGameObject().ActiveSelf() != shown) Button->GetGameObject().SetActive(shown);
}

void ReadyButtonController::OnClick() {
    auto& match = CombatMatchController::Instance();
    if (match.TurnActiveUser == User::Opponent) return;
    match.EndTurn(User::Player);
    // Paid after the match has ended the turn; without a board input the turn still ends but
    // nothing is paid.
    if (PlayerBoardInputController* input = PlayerBoardInputController::Instance()) input->EndTurn();
    if (Button) {
        engine::Transform& at = Button->GetTransform();
        Utils::BurstIcons(kBurstIcon, at.Position(), at.Parent(), nullptr, kBurstCount, kBurstTime, 1);
    }
    MatchSounds::Play("coin_earn");
}

} // namespace tf
