#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

#include <vector>

namespace tf {

// The burst over a star that lights: small sparks fly out and shrink away. Played every time the
// effect is switched on, so a pooled one plays again when reused.
class StarSparkle : public engine::Component {
public:
    static constexpr float kTime = 0.5f;

    std::vector<engine::Ref<engine::GameObject>> Sparks;
    float Radius = 110; // canvas units

    void OnEnable() override;
};

} // namespace tf
