#include "framework/core/AutoDestroyController.h"

#include "engine/time/Time.h"
#include "framework/core/AutoDestroy.h"

#include <algorithm>

namespace tf {

AutoDestroyController& AutoDestroyController::Get() {
    if (auto* loaded = Instance()) return *loaded;
    auto* go = engine::GameObject::Create("_autoDestroyController");
    go->DontDestroyOnLoad();
    return *go->AddComponent<AutoDestroyController>();
}

void AutoDestroyController::Register(AutoDestroy& autoDestroy) {
    autoDestroys.emplace_back(&autoDestroy);
}

void AutoDestroyController::Unregister(AutoDestroy& autoDestroy) {
    // Only emptied here: this may run while Update walks the list; Update drops the gaps.
    auto it = std::find(autoDestroys.begin(), autoDestroys.end(), engine::Ref<AutoDestroy>(&autoDestroy));
    if (it != autoDestroys.end()) it->Reset();
}

void AutoDestroyController::Update() {
    float dt = engine::Time::UnscaledDeltaTime();
    // Ones registered during the walk start next frame.
    for (size_t i = 0, n = autoDestroys.size(); i < n; ++i)
        if (AutoDestroy* a = autoDestroys[i].Get()) a->Step(dt);
    std::erase_if(autoDestroys, [](const engine::Ref<AutoDestroy>& a) { return !a; });
}

} // namespace tf
