#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tween/TweenHandle.h"
#include "framework/core/SceneSingleton.h"

#include <set>
#include <string>
#include <vector>

namespace tf {

class GearHolder;
struct GearData;

// The offer of gears in the holders below the player's board: a fresh draw every round, the emptied
// holders refilled at each of the player's turns, always at least one multiplier gear, slid into view
// for the player's turns and out of view otherwise.
class GearChoiceController : public SceneSingleton<GearChoiceController> {
public:
    static constexpr float HiddenOffset = -10;
    static constexpr float SlideTime = 0.5f;

    std::vector<engine::Ref<GearHolder>> Holders;
    // Carries the holders; its local y is 0 when they are shown.
    engine::Ref<engine::GameObject> Container;

    void OnRoundStart(bool bonus);
    void OnTurnStart();
    void OnCombatStart();
    void Show();
    void Hide();
    // Gives a random holder a multiplier gear unless one is on offer already.
    void GuaranteeMultiplier();

    // count draws from every gear of the sheet, none drawn twice nor from excluded; an empty id for a
    // draw that found no candidate.
    static std::vector<std::string> GenerateUniqueChoices(int count, std::set<std::string> excluded);
    // One unlocked, not excluded option, weighted by drop rate; empty when there is none.
    static std::string GenerateChoice(const std::vector<const GearData*>& options,
                                      const std::set<std::string>& excluded);

    bool IsMultiplier(const std::string& id) const;

protected:
    void AwakeSingleton() override;

private:
    void Slide(float y);

    std::vector<const GearData*> multipliers;
    engine::TweenHandle slide;
    engine::ScopedConnection roundStartConnection;
    engine::ScopedConnection turnStartConnection;
    engine::ScopedConnection combatStartConnection;
};

} // namespace tf
