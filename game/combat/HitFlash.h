#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

#include <vector>

namespace tf::engine {
class GameObject;
class SpriteRenderer;
} // namespace tf::engine

namespace tf {

// The white flash of a hit object: every sprite of the object and its active children draws with a copy
// of the configured flash material whose overlay fades from full to nothing. Added on demand; when the
// flash is over the sprites get their own materials back and the component removes itself.
class HitFlash : public engine::Component {
public:
    static constexpr float kDuration = 0.5f;

    // Flashes the object white for half a second, restarting a flash already under way.
    static void FlashSprite(engine::GameObject& object);

    void Flash(engine::Color color, float duration);
    void SetFlashColor(engine::Color color);
    // Ends the flash at once.
    void ResetFlash();
    bool IsFlashing() const { return isFlashing; }

    void Awake() override;
    void Update() override;

private:
    struct FlashData {
        engine::Ref<engine::SpriteRenderer> SpriteView;
        engine::MaterialPtr OriginalMaterial;
        engine::MaterialPtr FlashMaterial;
    };

    void SetAmount(float amount);

    std::vector<FlashData> flashDataList;
    engine::Color flashColor = engine::Color::White();
    float duration = 0;
    float elapsedTime = 0;
    bool isFlashing = false;
};

} // namespace tf
