/*
 * Swaps the sprites of an object to flash materials and fades their overlay out. Awake pairs each
 * sprite with its original material and a flash copy; Flash puts the copies on and restarts the
 * clock; Update lowers the overlay until the duration is over, then ResetFlash restores the
 * originals. The list is filled only in Awake and emptied by ResetFlash, so an ended component has
 * no sprites left to flash.
 */
#include "game/combat/HitFlash.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "game/config/GameConfig.h"

#include <memory>

namespace tf {

using engine::Color;

void HitFlash::FlashSprite(engine::GameObject& object) {
    auto* flash = object.GetComponent<HitFlash>();
    if (!flash) flash = object.AddComponent<HitFlash>();
    flash->Flash(Color::White(), kDuration);
}

void HitFlash::Awake() {
    for (auto* sprite : GetGameObject().GetComponentsInChildren<engine::SpriteRenderer>()) {
        auto copy = std::make_shared<engine::Material>();
        copy->name = GameConfig::Get().FlashMaterial;
        flashDataList.push_back({sprite, sprite->material, std::move(copy)});
    }
}

void HitFlash::Flash(Color color, float seconds) {
    flashColor = color;
    duration = seconds;
    // Restarting in mid-flash is possible because the originals were stored in Awake; reading them
    // here would store the flash material instead.
    elapsedTime = 0;
    isFlashing = true;
    for (auto& data : flashDataList)
        if (auto* sprite = data.SpriteView.Get()) {
            data.FlashMaterial->overlay = color;
            sprite->material = data.FlashMaterial;
        }
    SetAmount(1);
}

void HitFlash::SetFlashColor(Color color) {
    flashColor = color;
    for (auto& data : flashDataList)
        data.FlashMaterial->overlay = color;
}

void HitFlash::Update() {
    if (!isFlashing) return;
    elapsedTime += engine::Time::DeltaTime();
    if (elapsedTime < duration) {
        // With a duration of 0.5, 0.1 seconds in gives 1 - 0.2 = 0.8. A duration of zero never
        // reaches this division.
        SetAmount(1 - engine::Clamp01(elapsedTime / duration));
        return;
    }
    ResetFlash();
}

void HitFlash::ResetFlash() {
    SetAmount(0);
    for (auto& data : flashDataList)
        if (auto* sprite = data.SpriteView.Get()) sprite->material = data.OriginalMaterial;
    flashDataList.clear();
    isFlashing = false;
    engine::Destroy(this);
}

void HitFlash::SetAmount(float amount) {
    for (auto& data : flashDataList)
        data.FlashMaterial->overlayAmount = amount;
}

} // namespace tf
