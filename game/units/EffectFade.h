#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace tf::engine {
class SpriteRenderer;
}

namespace tf {

// Fades a short effect's sprite out over its lifetime in real time, each time it is switched on, so a
// pooled effect plays again when reused.
class EffectFade : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> Sprite;
    float Lifetime = 0.6f;
    float StartAlpha = 0.8f;

    void OnEnable() override;
    void Update() override;

private:
    float elapsed = 0;
};

} // namespace tf
