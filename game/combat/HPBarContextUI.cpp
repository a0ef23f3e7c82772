#include "game/combat/HPBarContextUI.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/time/Time.h"
#include "framework/contextui/ContextUIAttacher.h"
#include "game/combat/HPController.h"

#include <string>

namespace tf {

void HPBarContextUI::Awake() {
    if (auto* fill = Fill.Get()) startColor = fill->color;
}

void HPBarContextUI::Setup(engine::GameObject& object) {
    attached = &object;
    hpController = object.GetComponent<tf::HPController>();
    if (auto* hp = hpController.Get()) {
        hp->ForceInit();
        currentHP = hp->GetCurrentMaxHP();
    }
    if (auto* text = HPText.Get()) text->text = std::to_string(currentHP);
    SetFillAmount(Fill, 1);
    SetFillAmount(FillBack, 1);
}

void HPBarContextUI::Update() {
    UpdateContextUI();
}

void HPBarContextUI::UpdateContextUI() {
    auto* hp = hpController.Get();
    bool full = hp && hp->GetCurrentHP() >= hp->GetCurrentMaxHP();
    SetShown(hp && IsAttached() && !hp->IsDead() && !(ShownWhenNotFull && full));
    if (!shown) return;

    float dt = engine::Time::DeltaTime();
    int now = hp->GetCurrentHP();
    auto* fill = Fill.Get();
    if (fill && now < currentHP) fill->color = HitColor;
    currentHP = now;
    if (auto* text = HPText.Get()) text->text = std::to_string(now);
    float share = hp->GetHPPerc();
    SetFillAmount(Fill, share);
    if (fill) fill->color = engine::Color::Lerp(fill->color, startColor, engine::Clamp01(4 * dt));
    // The trailing bar eases after the loss.
    SetFillAmount(FillBack, engine::Lerp(FillAmount(FillBack), share + 0.01f, engine::Clamp01(dt)));
}

bool HPBarContextUI::IsAttached() const {
    auto* object = attached.Get();
    if (!object) return false;
    auto* attacher = object->GetComponent<ContextUIAttacher>();
    return !attacher || attacher->IsContextUIAttached();
}

void HPBarContextUI::SetShown(bool value) {
    if (value == shown) return;
    shown = value;
    for (auto* bar : {Fill.Get(), FillBack.Get()})
        if (bar) bar->SetEnabled(value);
    if (auto* text = HPText.Get()) text->SetEnabled(value);
}

float HPBarContextUI::FillAmount(const engine::Ref<engine::SpriteRenderer>& bar) {
    return bar ? bar->GetTransform().LocalScale().x : 0;
}

void HPBarContextUI::SetFillAmount(const engine::Ref<engine::SpriteRenderer>& bar, float amount) {
    if (!bar) return;
    engine::Vec3 scale = bar->GetTransform().LocalScale();
    scale.x = amount;
    bar->GetTransform().SetLocalScale(scale);
}

} // namespace tf
