/*
 * Deals random gears into the holders and slides their container in and out as the match changes
 * phase. A round start deals every holder anew, while a turn start that isn't the opponent's
 * refills the empty ones and makes sure a multiplier is on offer. Both draw through
 * GenerateChoice, which weights unlocked gears by drop rate.
 */
#include "game/input/GearChoiceController.h"

#include "engine/core/Random.h"
#include "engine/tween/Tween.h"
#include "game/arena/ArenaController.h"
#include "game/config/GameData.h"
#include "game/config/GearData.h"
#include "game/input/GearHolder.h"
#include "game/match/CombatMatchController.h"

#include <algorithm>

namespace tf {

void GearChoiceController::AwakeSingleton() {
    auto& match = CombatMatchController::Instance();
    turnStartConnection = match.onTurnStart.Add([this] { OnTurnStart(); });
    roundStartConnection = match.onRoundStart.Add([this](bool bonus) { OnRoundStart(bonus); });
    combatStartConnection = match.onCombatStart.Add([this] { OnCombatStart(); });
    if (Container) {
        auto& t = Container->GetTransform();
        engine::Vec3 p = t.LocalPosition();
        // Starts the container off its place by the offset. Slide moves to absolute local heights,
        // so Show returns it to 0, not to the height read here.
        t.SetLocalPosition({p.x, p.y + HiddenOffset, p.z});
    }
    for (const char* id : {"multiplier_gear_1", "multiplier_gear_2"})
        if (const GearData* gear = GameData::Get().GetGearData(id)) multipliers.push_back(gear);
}

void GearChoiceController::OnRoundStart(bool) {
    // The list has one entry per holder even when the gears run out, since failed draws add empty
    // ids; that keeps ids[i] in range.
    std::vector<std::string> ids = GenerateUniqueChoices(static_cast<int>(Holders.size()), {});
    for (size_t i = 0; i < Holders.size(); ++i)
        if (Holders[i]) Holders[i]->SetGear(ids[i]);
}

void GearChoiceController::OnTurnStart() {
    if (CombatMatchController::Instance().TurnActiveUser == User::Opponent) {
        Hide();
        return;
    }
    // Gears still held are kept and barred from the draw. With three holders and one filled, two
    // ids are drawn.
    std::set<std::string> excluded;
    for (auto& holder : Holders)
        if (holder && !holder->Id().empty()) excluded.insert(holder->Id());
    std::vector<std::string> ids =
        GenerateUniqueChoices(static_cast<int>(Holders.size() - excluded.size()), excluded);
    auto next = ids.begin();
    // Null holders or duplicate ids can leave more ids than empty holders; the surplus is dropped.
    for (auto& holder : Holders)
        if (holder && holder->Id().empty() && next != ids.end()) holder->SetGear(*next++);
    // Must follow the refill, so that a multiplier dealt there already counts.
    GuaranteeMultiplier();
    Show();
}

void GearChoiceController::OnCombatStart() {
    Hide();
}

bool GearChoiceController::IsMultiplier(const std::string& id) const {
    return std::any_of(multipliers.begin(), multipliers.end(),
                       [&](const GearData* m) { return m->Id == id; });
}

void GearChoiceController::GuaranteeMultiplier() {
    if (Holders.empty()) return;
    for (auto& holder : Holders)
        if (holder && IsMultiplier(holder->Id())) return;
    std::string id = GenerateChoice(multipliers, {});
    auto& holder =
        Holders[static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int>(Holders.size())))];
    // Replaces whatever the picked holder has, even a gear kept from an earlier turn.
    if (holder) holder->SetGear(id);
}

void GearChoiceController::Show() {
    Slide(0);
}

void GearChoiceController::Hide() {
    Slide(HiddenOffset);
}

void GearChoiceController::Slide(float y) {
    if (!Container) return;
    // Ends the previous slide, so two tweens don't pull the container to different heights.
    slide.Kill();
    slide = engine::Tween::LocalMoveY(Container, y, SlideTime).SetEase(engine::Ease::InBack);
}

std::vector<std::string> GearChoiceController::GenerateUniqueChoices(int count,
                                                                     std::set<std::string> excluded) {
    std::vector<const GearData*> options;
    for (const auto& [id, gear] : GameData::Get().GearData)
        options.push_back(&gear);
    std::vector<std::string> ids;
    for (int i = 0; i < count; ++i) {
        std::string id = GenerateChoice(options, excluded);
        ids.push_back(id);
        excluded.insert(id);
    }
    return ids;
}

std::string GearChoiceController::GenerateChoice(const std::vector<const GearData*>& options,
                                                 const std::set<std::string>& excluded) {
    const auto& arenas = ArenaController::Instance();
    std::vector<const GearData*> candidates;
    float total = 0;
    for (const GearData* gear : options)
        if (!excluded.contains(gear->Id) && arenas.IsUnlocked(*gear)) {
            candidates.push_back(gear);
            total += gear->DropRate;
        }
    if (candidates.empty()) return {};
    // Each candidate owns a stretch of the total as long as its rate. With rates 1 and 3, a roll
    // of 2.5 passes the first sum, 1, and falls within the second, 4.
    float r = engine::Random::Shared().Range(0.0f, total);
    float sum = 0;
    for (const GearData* gear : candidates) {
        sum += gear->DropRate;
        if (r <= sum) return gear->Id;
    }
    // Catches a roll that ends up above the last sum.
    return candidates.back()->Id;
}

} // namespace tf
