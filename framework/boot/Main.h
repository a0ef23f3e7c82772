#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <string>

namespace tf {

// The main component every game scene carries: it starts the services again when the player's
// consent is held, records the scene as the last played one (which writes the save), uncovers the
// screen, advances the advert pacing and play-time counters every frame and writes the save when the
// application pauses, resumes or quits; going to the background schedules the retention
// notifications, coming back cancels them. What the player must hear about
// the save is shown here, one notice at a time, in the scene's confirmation panel.
class Main : public engine::Component {
public:
    static constexpr float FadeOutTime = 0.4f;

    // The name under which the scene is reopened at the next start; set it before the component wakes
    // (build the scene inside a World::Batch).
    std::string LevelId;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowSaveNotice();
    static void OnPause(bool paused);

    engine::Connection pauseListener;
    engine::Connection quitListener;
};

} // namespace tf
