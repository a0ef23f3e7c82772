#pragma once

#include "framework/core/SceneSingleton.h"

#include <vector>

namespace tf {

class AutoDestroy;

// Steps every switched-on AutoDestroy once a frame with the real frame time, in registration order.
class AutoDestroyController : public SceneSingleton<AutoDestroyController> {
public:
    // The loaded controller, or a new one that survives scene loads, so objects kept across a load
    // keep counting down.
    static AutoDestroyController& Get();

    void Register(AutoDestroy& autoDestroy);
    void Unregister(AutoDestroy& autoDestroy);

    void Update() override;

private:
    std::vector<engine::Ref<AutoDestroy>> autoDestroys;
};

} // namespace tf
