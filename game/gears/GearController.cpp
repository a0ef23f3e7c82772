/*
 * Gives gears their shared default behaviour: joining a board, turning by quarters, and refusing
 * merges and ignoring power until a derived gear overrides that. Setup and Merge hold steps that
 * overriding gears run first. Turning is handed to the Rotator in a child object, so the gear
 * itself keeps a direction and a hold flag.
 */
#include "game/gears/GearController.h"
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/sdk/Haptics.h"
#include "framework/core/VFXConfig.h"
#include "game/effects/EffectTemplates.h"
#include "game/gears/Rotator.h"
#include "game/gears/UserBoardController.h"
#include "game/match/MatchSounds.h"

namespace tf {

Rotator* GearController::GetRotator() const {
    // A failed lookup is not kept, so the next call searches again.
    if (!rotator) rotator = GetComponentInChildren<Rotator>(true);
    return rotator.Get();
}

void GearController::Setup(UserBoardController& board) {
    BoardController = &board;
}

void GearController::Tick(float, bool) {}

bool GearController::CanMerge(const GearController&) const {
    return false;
}

// Leaves the board's grid alone; an override that replaces this gear has to clear the cell itself.
void GearController::Merge(GearController& other) {
    MatchSounds::Play("success");
    if (VFXConfig* effects = VFXConfig::Instance())
        effects->Spawn(EffectTemplates::MergeEffect, GetTransform().Position());
    engine::Haptics::Medium();
    engine::Destroy(&other.GetGameObject());
}

void GearController::SetRotationDirection(int dir, float startingOffset) {
    rotationDirection = dir < 0 ? -1 : 1;
    if (Rotator* r = GetRotator()) r->SetAngle(startingOffset);
}

void GearController::Rotate() {
    if (stopRotation) return;
    if (Rotator* r = GetRotator()) r->Turn(rotationDirection, QuarterTurnTime, GetRotationEase());
}

void GearController::SetHeld(bool held) {
    for (auto* renderer : GetGameObject().GetComponentsInChildren<engine::Renderer>(true))
        renderer->overScreen = held;
}

} // namespace tf
