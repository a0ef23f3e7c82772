/*
 * Drives a hit-point bar from the HPController of the object it is attached to. Setup binds the
 * controller and fills both bars; UpdateContextUI then decides whether the bar shows and copies
 * share, number and colour into the widgets. currentHP keeps the last value drawn, so that a drop
 * can be told from no change.
 */
#include "game/combat/HPBarContextUI.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/health/HPController.h"

#include <string>

namespace tf {

void HPBarContextUI::Awake() {
    if (auto* fill = Fill.Get()) startColor = fill->color;
}

void HPBarContextUI::Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject,
                           const ContextUIMap& entry) {
    ContextUI::Setup(attachedObject, pivotObject, entry);
    hpController = attachedObject ? attachedObject->GetComponent<tf::HPController>() : nullptr;
    if (auto* hp = hpController.Get()) {
        hp->ForceInit();
        currentHP = hp->GetCurrentMaxHP();
    }
    if (auto* text = HPText.Get()) text->text = std::to_string(currentHP);
    for (auto* bar : {Fill.Get(), FillBack.Get()})
        if (bar) bar->fillAmount = 1;
}

void HPBarContextUI::UpdateContextUI() {
    auto* hp = hpController.Get();
    if (!IsAttached() || !hp) {
        ContextUI::UpdateContextUI(); // a bar whose object is gone goes too
        return;
    }
    bool full = hp->GetCurrentHP() >= hp->GetCurrentMaxHP();
    SetShown(!hp->IsDead() && !(ShownWhenNotFull && full));
    ContextUI::UpdateContextUI();
    // A hidden bar leaves currentHP as it was, so a loss taken meanwhile still flashes once the
    // bar is visible again.
    if (!IsVisible()) return;

    float dt = engine::Time::DeltaTime();
    int now = hp->GetCurrentHP();
    float share = hp->GetHPPerc();
    if (auto* fill = Fill.Get()) {
        if (now < currentHP) fill->color = HitColor;
        fill->fillAmount = share;
        // Eases the tint back to startColor: at dt = 0.02 it moves 8% of the remaining way. The
        // clamp keeps a long frame from overshooting.
        fill->color = engine::Color::Lerp(fill->color, startColor, engine::Clamp01(4 * dt));
    }
    currentHP = now;
    if (auto* text = HPText.Get()) text->text = std::to_string(now);
    // The trailing bar eases after the loss.
    if (auto* back = FillBack.Get())
        back->fillAmount = engine::Lerp(back->fillAmount, share + 0.01f, engine::Clamp01(dt));
}

void HPBarContextUI::SetShown(bool shown) {
    if (auto* container = Container.Get(); container && container->ActiveSelf() != shown)
        container->SetActive(shown);
}

} // namespace tf
