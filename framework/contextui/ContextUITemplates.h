#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Templates.h"
#include "engine/render/Picture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/contextui/ContextUIConfig.h"

#include <vector>

namespace tf {

// The framework's context widgets: the floating texts, ready as templates, and the looks of the
// gear holder's cost label and of the hit-point bar, whose widget classes the game adds to them.
class ContextUITemplates {
public:
    static constexpr const char* kFloatingText = "floating_text";              // messages and hit numbers
    static constexpr const char* kFloatingTextDamage = "floating_text_damage"; // damage gained by a merge
    static constexpr const char* kFloatingTextHP = "floating_text_hp";         // health gained by a merge

    // Registers the floating-text templates under their context ids.
    static void Register(engine::Templates& templates);
    // Their entries for a ContextUIConfig.
    static std::vector<ContextUIMap> Entries();

    // A cost pill under a touch surface the size of a holder.
    struct CostLabel {
        engine::GameObject* root = nullptr;
        engine::GameObject* container = nullptr;
        engine::RectTransform* touchArea = nullptr; // takes the presses on the holder
        engine::Image* icon = nullptr;
        engine::Text* costText = nullptr;
        engine::RectTransform* overlapRect = nullptr;
    };
    static CostLabel BuildCostLabel(engine::PicturePtr icon = nullptr);

    // A thin bar over a unit or a wall.
    struct HPBar {
        engine::GameObject* root = nullptr;
        engine::GameObject* container = nullptr;
        engine::Image* fillBack = nullptr; // the lost share, shown behind the fill
        engine::Image* fill = nullptr;     // filled from the left
        engine::Text* hpText = nullptr;    // switched off unless wanted
        engine::RectTransform* overlapRect = nullptr;
    };
    static HPBar BuildHPBar(engine::Color fill, engine::Vec2 size = {110, 16});
};

} // namespace tf
