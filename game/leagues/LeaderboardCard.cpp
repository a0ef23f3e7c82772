/*
 * Fills one table row and moves its visible block between the row and a parent above the list.
 * Detaching reparents the block and enlarges it; attaching brings it back to the row's origin at
 * normal scale with a sound.
 */
#include "game/leagues/LeaderboardCard.h"

#include "engine/tween/Tween.h"
#include "framework/audio/AudioController.h"
#include "game/leagues/LeaderboardController.h"

#include <string>

namespace tf {

void LeaderboardCard::Init(int placement, const Rank& rank) {
    if (RankText) RankText->text = LeaderboardController::GetOrdinalFromIndex(placement);
    if (NameText) NameText->text = rank.Name;
    if (ScoreText) ScoreText->text = std::to_string(rank.Score);
    bool player = placement == LeaderboardController::Instance().CurrentLeaderboard().PlayerPlacement;
    if (PlayerBacking) PlayerBacking->SetActive(player);
    if (BaseBacking) BaseBacking->SetActive(!player);
}

void LeaderboardCard::SetAttach(bool attach, engine::Vec3 startPosition) {
    if (!Container) return;
    engine::Transform& block = Container->GetTransform();
    block.SetPosition(startPosition);
    // Stops the previous scaling, so a quick detach and attach do not leave two tweens working on
    // one scale.
    engine::Tween::Kill(scaleTween);
    if (!attach) {
        // Climbs three parents up from the row; if one is missing the block keeps its parent and
        // is still enlarged.
        engine::Transform* list = GetTransform().Parent();
        engine::Transform* view = list ? list->Parent() : nullptr;
        engine::Transform* above = view ? view->Parent() : nullptr;
        if (above) block.SetParent(above, true);
        scaleTween = engine::Tween::Scale(Container, DetachedScale, ScaleTime).SetRealTime();
        return;
    }
    block.SetParent(&GetTransform(), true);
    block.SetLocalPosition({});
    scaleTween =
        engine::Tween::Scale(Container, 1.0f, ScaleTime).SetEase(engine::Ease::OutBack).SetRealTime();
    if (AudioController* audio = AudioController::Instance()) audio->Play2DAudioClip("pop", true);
}

} // namespace tf
