/*
 * Makes the cards from the game data when the panel initialises, and closes the unit page along
 * with the list.
 */
#include "game/menu/UnitListPanel.h"

#include "engine/runtime/Engine.h"
#include "game/config/GameData.h"
#include "game/menu/UnitInfoPanel.h"

namespace tf {

void UnitListPanel::InitPanel() {
    if (!LayoutContainer) return;
    for (const auto& [id, unit] : GameData::Get().UnitData) {
        engine::GameObject* card =
            engine::Engine::Current().templates.Instantiate(UnitCardPrefab, &LayoutContainer->GetTransform());
        auto* component = card ? card->GetComponent<UnitCard>() : nullptr;
        // A template that is missing or has no UnitCard leaves its unit out, and the other cards
        // are still made.
        if (!component) continue;
        component->Init(unit);
        cards.emplace_back(component);
    }
}

void UnitListPanel::CloseInternal() {
    if (UnitInfoPanel* info = UnitInfoPanel::Instance()) info->Close();
}

} // namespace tf
