#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Text.h"
#include "game/leagues/Rank.h"

namespace tf {

// One row of the league table. Its Container is the visible block, which the rank-change animation
// lifts out of the list to float above it while the list scrolls, and drops back in.
class LeaderboardCard : public engine::Component {
public:
    static constexpr float DetachedScale = 1.1f;
    static constexpr float ScaleTime = 0.3f;

    engine::Ref<engine::GameObject> Container;
    engine::Ref<engine::Text> RankText;
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Text> ScoreText;
    engine::Ref<engine::GameObject> BaseBacking;
    engine::Ref<engine::GameObject> PlayerBacking;

    // The row for place placement (0 the best); the player's backing when it is the table's player place.
    void Init(int placement, const Rank& rank);
    // Puts the Container at startPosition (world), then lifts it above the list (attach false) or
    // drops it back into its row with a pop (attach true).
    void SetAttach(bool attach, engine::Vec3 startPosition);

private:
    engine::TweenHandle scaleTween;
};

} // namespace tf
