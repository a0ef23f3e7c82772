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

// Tints the sprites of its object and of its active children with a colour overlay that fades out
// over the duration. Every sprite draws with its own copy of the flash material meanwhile; at the end
// the sprites get their own materials back and the flasher removes itself, so the next flash records
// the sprites afresh.
class ColorOverlayFlasher : public engine::Component {
public:
    // The material the running engine's flashes copy; the game sets its configured one at start.
    static void SetFlashMaterial(engine::Material material);

    // From full overlay to none over the duration, starting over when a flash is under way.
    void Flash(engine::Color color, float duration);
    // Changes the colour of a flash under way.
    void SetFlashColor(engine::Color color);
    // Ends the flash at once and removes the flasher.
    void ResetFlash();
    bool IsFlashing() const { return isFlashing; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct FlashData {
        engine::Ref<engine::SpriteRenderer> SpriteView;
        engine::MaterialPtr OriginalMaterial;
        engine::MaterialPtr FlashMaterial;
    };

    void SetAmount(float amount);
    void Restore();

    std::vector<FlashData> flashDataList;
    engine::Color flashColor = engine::Color::White();
    float duration = 0;
    float elapsedTime = 0;
    bool isFlashing = false;
};

namespace Utils {
// A white flash of half a second on the object and its active children.
void FlashSprite(engine::GameObject* object);
} // namespace Utils

} // namespace tf
