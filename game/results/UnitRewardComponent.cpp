/*
 * Fills the entry from one unit id, which goes into both the sprite name and the text key.
 */
#include "game/results/UnitRewardComponent.h"

#include "framework/data/DataLoader.h"
#include "game/art/Art.h"

namespace tf {

void UnitRewardComponent::Init(const std::string& unitId) {
    if (Image) Image->sprite = Art::Get("unit_" + unitId + "_player");
    if (OneLiner)
        OneLiner->text = DataLoader::Instance().GetLocalized("Unit_" + unitId + "_description_short");
}

} // namespace tf
