#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/time/Routine.h"

#include <functional>

namespace tf {

// The persistent object "_sceneAttachment": runs waiting routines for code without a scene object of
// its own, across scene loads, and relays the application's pause and quit once it has booted (at the
// end of its first frame).
class SceneAttachment : public engine::Component {
public:
    using OnPause = std::function<void(bool paused)>;
    using OnQuit = std::function<void()>;

    // Creates the attachment when there is none.
    static SceneAttachment& GetInstance();
    static bool HasInstance();

    static engine::RoutineHandle AttachRoutine(engine::Routine routine);
    // Runs the routine on the attachment, so it outlives the caller, and finishes when it does.
    static engine::Routine WaitRoutine(engine::Routine routine);
    static void StopOneRoutine(engine::RoutineHandle handle);
    static void StopRoutines();

    static engine::Connection ListenPause(OnPause listener);
    static void RemovePause(engine::Connection& listener);
    static engine::Connection ListenQuit(OnQuit listener);
    static void RemoveQuit(engine::Connection& listener);

    bool IsBooted() const { return booted; }

    void Awake() override;
    void Start() override;

private:
    engine::Routine Boot();

    engine::Event<bool> pauseListeners;
    engine::Event<> quitListeners;
    engine::ScopedConnection pauseConnection;
    engine::ScopedConnection quitConnection;
    bool booted = false;
};

} // namespace tf
