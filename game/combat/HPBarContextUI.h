#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace tf::engine {
class GameObject;
class SpriteRenderer;
class TextRenderer;
} // namespace tf::engine

namespace tf {

class HPController;

// The hit-point bar over an object: a fill at the current share, a trailing fill that shows the recent
// loss, a flash of HitColor on every loss and an optional number. The bars are sprites drawn from their
// left edge, so a fill amount is the x scale of its object. Shown while the object lives and, when its
// context panel is asked for through an attacher, only while attached.
class HPBarContextUI : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> Fill;
    engine::Ref<engine::SpriteRenderer> FillBack;
    engine::Color HitColor = engine::Color::Hex(0xFF3B30);
    engine::Ref<engine::TextRenderer> HPText; // optional
    bool ShownWhenNotFull = false;

    tf::HPController* HPController() const { return hpController.Get(); }
    bool IsShown() const { return shown; }

    void Setup(engine::GameObject& attached);
    void UpdateContextUI();

    void Awake() override;
    void Update() override;

private:
    bool IsAttached() const;
    void SetShown(bool value);
    static float FillAmount(const engine::Ref<engine::SpriteRenderer>& bar);
    static void SetFillAmount(const engine::Ref<engine::SpriteRenderer>& bar, float amount);

    engine::Ref<engine::GameObject> attached;
    engine::Ref<tf::HPController> hpController;
    int currentHP = 0;
    engine::Color startColor;
    bool shown = true;
};

} // namespace tf
