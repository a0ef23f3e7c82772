/*
 * Turns a modifier name into an object and holds what the kinds share: the link to their owner and
 * the show of an area pulse. Create leaves the owner unset; UnitBaseAI::AddMofidier sets it
 * through Init before the modifier is used.
 */
#include "game/units/UnitModifier.h"

#include "engine/core/GameObject.h"
#include "framework/core/VFXConfig.h"
#include "game/match/MatchSounds.h"

#include "game/units/AoEDamageModifier.h"
#include "game/units/AoEHealingModifier.h"
#include "game/units/BerzerkModifier.h"
#include "game/units/BonusPercMaxHP.h"
#include "game/units/DamageModifier.h"
#include "game/units/RangeDamageEffectiveModifier.h"
#include "game/units/UnitBaseAI.h"

#include <functional>
#include <unordered_map>

namespace tf {

std::shared_ptr<UnitModifier> UnitModifier::Create(const std::string& name) {
    using Maker = std::function<std::shared_ptr<UnitModifier>()>;
    // Built on the first call and kept. A name must match its key exactly, including case, and a
    // new kind needs an entry here to be found.
    static const std::unordered_map<std::string, Maker> kinds = {
        {"BerzerkModifier", [] { return std::make_shared<BerzerkModifier>(); }},
        {"RangeDamageEffectiveModifier", [] { return std::make_shared<RangeDamageEffectiveModifier>(); }},
        {"BonusPercMaxHP", [] { return std::make_shared<BonusPercMaxHP>(); }},
        {"DamageModifier", [] { return std::make_shared<DamageModifier>(); }},
        {"AoEHealingModifier", [] { return std::make_shared<AoEHealingModifier>(); }},
        {"AoEDamageModifier", [] { return std::make_shared<AoEDamageModifier>(); }},
    };
    auto it = kinds.find(name);
    // Every call makes a new object, so units with the same modifier do not share timers or
    // owners.
    return it == kinds.end() ? nullptr : it->second();
}

tf::UnitBaseAI* UnitModifier::UnitBaseAI() const {
    return unit.Get();
}

void UnitModifier::Init(tf::UnitBaseAI& owner) {
    unit = &owner;
}

void UnitModifier::PlayPulse(const std::string& sound, const std::string& effect, engine::Vec3 at,
                             float range) {
    MatchSounds::Play(sound);
    // Missing effects only cost the picture; the sound has already been started. A range of 3.5
    // sets a local scale of 3.5 on each axis.
    if (VFXConfig* effects = VFXConfig::Instance())
        if (engine::GameObject* shown = effects->Spawn(effect, at))
            shown->GetTransform().SetLocalScale(engine::Vec3::One() * range);
}

} // namespace tf
