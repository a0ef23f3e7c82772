#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

#include <string>

namespace tf {

// A pointing hand over something the player must use. The first time its step is done (SendEvent
// with its id) the completion is saved and the finger goes for good, revealing the next one if it has
// one; a finger whose completion is saved goes the moment it is switched on.
class Finger : public engine::Component {
public:
    static constexpr const char* CompletedKeyPrefix = "completed_";

    std::string EventCompletionId;
    engine::Ref<engine::GameObject> NextFingerContainer; // may be absent
    engine::Event<> StartActions;
    engine::Event<> EndActions;

    // Completes the first active finger of the id, only that one.
    static void SendEvent(const std::string& id);
    static bool IsFingerActive(const std::string& id);
    static bool IsCompleted(const std::string& id);

    void OnEnable() override;
    void OnDestroy() override;

private:
    void Remove();
};

} // namespace tf
