#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "framework/contextui/ContextUI.h"

namespace tf::engine {
class Image;
class Text;
} // namespace tf::engine

namespace tf {

class HPController;

// The hit-point bar over an object: a fill at the current share, a trailing fill that shows the recent
// loss, a flash of HitColor on every loss and an optional number. Shown while the object lives and,
// with ShownWhenNotFull, only once it has lost something.
class HPBarContextUI : public ContextUI {
public:
    engine::Ref<engine::Image> Fill;
    engine::Ref<engine::Image> FillBack;
    engine::Color HitColor = engine::Color::Hex(0xFF3B30);
    engine::Ref<engine::Text> HPText; // optional
    bool ShownWhenNotFull = false;

    tf::HPController* HPController() const { return hpController.Get(); }

    void Setup(engine::GameObject* attached, engine::GameObject* pivot, const ContextUIMap& data) override;
    void UpdateContextUI() override;

    void Awake() override;

private:
    void SetShown(bool shown);

    engine::Ref<tf::HPController> hpController;
    int currentHP = 0;
    engine::Color startColor;
};

} // namespace tf
