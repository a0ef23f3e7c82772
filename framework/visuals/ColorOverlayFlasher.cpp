/*
 * Runs a flash by swapping materials. Awake records each sprite's own material beside a private
 * copy of the template, Flash puts the copies on, and Update lowers their overlay until ResetFlash
 * restores the sprites and destroys the component.
 */
#include "framework/visuals/ColorOverlayFlasher.h"

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <memory>

namespace tf {

namespace {

constexpr float kFlashSeconds = 0.5f;

// The material the running engine's flashes start from.
struct FlashMaterial {
    engine::Material material{"flash"};
};

engine::Material& FlashMaterialTemplate() {
    return engine::Context::Current().Owned<FlashMaterial>().material;
}

} // namespace

void ColorOverlayFlasher::SetFlashMaterial(engine::Material material) {
    FlashMaterialTemplate() = std::move(material);
}

void ColorOverlayFlasher::Awake() {
    // The template is copied here, so a material set later reaches only flashers that wake after
    // it.
    for (auto* sprite : GetGameObject().GetComponentsInChildren<engine::SpriteRenderer>())
        flashDataList.push_back(
            {sprite, sprite->material, std::make_shared<engine::Material>(FlashMaterialTemplate())});
}

void ColorOverlayFlasher::Flash(engine::Color color, float seconds) {
    flashColor = color;
    duration = seconds;
    elapsedTime = 0;
    isFlashing = true;
    for (auto& data : flashDataList) {
        data.FlashMaterial->overlay = color;
        if (auto* sprite = data.SpriteView.Get()) sprite->material = data.FlashMaterial;
    }
    SetAmount(1);
}

void ColorOverlayFlasher::SetFlashColor(engine::Color color) {
    flashColor = color;
    for (auto& data : flashDataList)
        data.FlashMaterial->overlay = color;
}

void ColorOverlayFlasher::ResetFlash() {
    Restore();
    engine::Destroy(this);
}

void ColorOverlayFlasher::Update() {
    if (!isFlashing) return;
    elapsedTime += engine::Time::DeltaTime();
    if (elapsedTime < duration) {
        // Fades linearly: 0.125 s into a flash of 0.5 s the amount is 0.75. A duration of zero
        // never gets to this division, since the test above already fails.
        SetAmount(1 - std::clamp(elapsedTime / duration, 0.0f, 1.0f));
        return;
    }
    ResetFlash();
}

// Removed in the middle of a flash, the sprites must not stay tinted.
void ColorOverlayFlasher::OnDestroy() {
    Restore();
}

void ColorOverlayFlasher::Restore() {
    // ResetFlash and OnDestroy both come through here; the flag makes the second pass do nothing.
    if (!isFlashing) return;
    SetAmount(0);
    // Sprites are reached through handles because a child may have been destroyed during the
    // flash.
    for (auto& data : flashDataList)
        if (auto* sprite = data.SpriteView.Get()) sprite->material = data.OriginalMaterial;
    flashDataList.clear();
    isFlashing = false;
}

void ColorOverlayFlasher::SetAmount(float amount) {
    for (auto& data : flashDataList)
        data.FlashMaterial->overlayAmount = amount;
}

namespace Utils {

void FlashSprite(engine::GameObject* object) {
    if (!object) return;
    // An existing flasher is reused: a second one waking in mid-flash would record the flash
    // materials as the sprites' originals.
    auto* flasher = object->GetComponent<ColorOverlayFlasher>();
    if (!flasher) flasher = object->AddComponent<ColorOverlayFlasher>();
    flasher->Flash(engine::Color::White(), kFlashSeconds);
}

} // namespace Utils

} // namespace tf
