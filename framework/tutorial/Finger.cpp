/*
 * Shows tutorial fingers and keeps in the database which steps are done. An enabled finger joins a
 * list owned by the current engine context and switches its next container off. SendEvent searches
 * that list, saves the completion and removes the match, which switches the container on.
 */
#include "framework/tutorial/Finger.h"

#include "engine/core/World.h"
#include "engine/runtime/Engine.h"
#include "framework/save/Database.h"

#include <algorithm>
#include <vector>

namespace tf {

namespace {

// In the order they were switched on.
struct ActiveFingers {
    std::vector<engine::Ref<Finger>> list;
};

std::vector<engine::Ref<Finger>>& Active() {
    return engine::Context::Current().Owned<ActiveFingers>().list;
}

// Switched-off fingers stay in the list, so being listed isn't enough to count as shown.
bool IsShownWithId(const engine::Ref<Finger>& finger, const std::string& id) {
    return finger && finger->EventCompletionId == id && finger->GetGameObject().ActiveInHierarchy();
}

} // namespace

bool Finger::IsCompleted(const std::string& id) {
    return Database::Instance().GetData(CompletedKeyPrefix + id, false);
}

void Finger::OnEnable() {
    if (IsCompleted(EventCompletionId)) {
        Remove();
        return;
    }
    if (NextFingerContainer) NextFingerContainer->SetActive(false);
    auto& active = Active();
    // A finger switched off and on again is still listed and mustn't be added twice.
    if (std::find(active.begin(), active.end(), engine::Ref<Finger>(this)) == active.end())
        active.emplace_back(this);
    StartActions.Raise();
}

void Finger::OnDestroy() {
    if (engine::Engine::HasCurrent()) std::erase(Active(), engine::Ref<Finger>(this));
}

void Finger::SendEvent(const std::string& id) {
    for (const engine::Ref<Finger>& finger : Active())
        if (IsShownWithId(finger, id)) {
            Database::Instance().SetData(CompletedKeyPrefix + id, true, true);
            finger->Remove();
            // Remove has just erased an entry from the list this loop walks, so the loop can't go
            // on.
            return;
        }
}

bool Finger::IsFingerActive(const std::string& id) {
    auto& active = Active();
    return std::any_of(active.begin(), active.end(),
                       [&](const engine::Ref<Finger>& finger) { return IsShownWithId(finger, id); });
}

void Finger::Remove() {
    // Leaves the list first, so listeners of EndActions no longer find this finger active.
    std::erase(Active(), engine::Ref<Finger>(this));
    EndActions.Raise();
    if (NextFingerContainer) NextFingerContainer->SetActive(true);
    engine::Destroy(&GetGameObject());
}

} // namespace tf
