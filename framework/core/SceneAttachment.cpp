/*
 * Provides a lasting object on which any code can run routines and hear about pause and quit.
 * Attaching, stopping and listening go through GetInstance, which creates the object when there is
 * none and keeps it across scene loads. Engine events reach the listener lists through the
 * connections made in Awake, but only once Boot has set booted at the end of a frame.
 */
#include "framework/core/SceneAttachment.h"

#include "engine/runtime/Engine.h"

namespace tf {

using engine::Engine;

namespace {
// The running engine's one.
struct Attached {
    engine::Ref<SceneAttachment> instance;
};

engine::Ref<SceneAttachment>& Current() {
    return engine::Engine::Current().Owned<Attached>().instance;
}
} // namespace

SceneAttachment& SceneAttachment::GetInstance() {
    if (SceneAttachment* existing = Current().Get()) return *existing;
    auto* go = engine::GameObject::Create("_sceneAttachment");
    go->DontDestroyOnLoad();
    return *go->AddComponent<SceneAttachment>();
}

bool SceneAttachment::HasInstance() {
    // Only looks, whereas GetInstance would create the object.
    return static_cast<bool>(Current());
}

void SceneAttachment::Awake() {
    // The first instance to wake becomes the shared one; a later one takes over only if the
    // reference is empty.
    if (!Current()) Current() = this;
    Engine& engine = Engine::Current();
    pauseConnection = engine.onPause.Add([this](bool paused) {
        // A pause that comes before booted is set is dropped, not kept for later.
        if (booted) pauseListeners.Raise(paused);
    });
    quitConnection = engine.onQuit.Add([this] {
        if (booted) quitListeners.Raise();
    });
}

void SceneAttachment::Start() {
    StartRoutine(Boot());
}

engine::Routine SceneAttachment::Boot() {
    co_await engine::EndOfFrame();
    booted = true;
}

engine::RoutineHandle SceneAttachment::AttachRoutine(engine::Routine routine) {
    return GetInstance().StartRoutine(std::move(routine));
}

engine::Routine SceneAttachment::WaitRoutine(engine::Routine routine) {
    // The routine runs on the shared object; this one only polls its handle until it has ended.
    engine::RoutineHandle handle = AttachRoutine(std::move(routine));
    co_await engine::WaitWhile([handle] { return Engine::Current().routines.IsRunning(handle); });
}

void SceneAttachment::StopOneRoutine(engine::RoutineHandle handle) {
    GetInstance().StopRoutine(handle);
}

void SceneAttachment::StopRoutines() {
    // Stops every routine on the shared object, whoever attached it.
    GetInstance().StopAllRoutines();
}

engine::Connection SceneAttachment::ListenPause(OnPause listener) {
    return GetInstance().pauseListeners.Add(std::move(listener));
}

void SceneAttachment::RemovePause(engine::Connection& listener) {
    listener.Disconnect();
}

engine::Connection SceneAttachment::ListenQuit(OnQuit listener) {
    return GetInstance().quitListeners.Add(std::move(listener));
}

void SceneAttachment::RemoveQuit(engine::Connection& listener) {
    listener.Disconnect();
}

} // namespace tf
