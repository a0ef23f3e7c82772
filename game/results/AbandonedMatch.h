#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace tf {

// A match closed before its end counts as lost, as leaving it does: the combat scene marks the
// match as under way in the save when it starts and clears the mark when it ends; the next start
// finds a mark left behind, pays the defeat and opens the menu instead of a fresh battle.
class AbandonedMatch : public engine::Component {
public:
    static constexpr const char* Key = "match_in_progress";
    static constexpr const char* MenuScene = "Menu_Scene";

    // At start, before the last played scene is opened: true when a match was abandoned, which is
    // then settled as a defeat and the menu made the scene to open.
    static bool Settle();

    void Awake() override;

private:
    engine::ScopedConnection matchStartConnection;
    engine::ScopedConnection matchEndConnection;
};

} // namespace tf
