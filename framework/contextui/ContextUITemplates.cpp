/*
 * Builds the object trees of small interface widgets in code. The floating texts go to the
 * engine's template registry as factories, and Entries pairs the same ids for the widget
 * configuration. The cost label and the bar are not registered: their builders return a struct of
 * pointers into the new tree, for the caller to wire into its own widget component. In both of
 * those trees a root of fixed size holds a stretched container, and the visible parts hang below
 * that container, so switching it off hides them while the root stays active.
 */
#include "framework/contextui/ContextUITemplates.h"

#include "framework/contextui/FloatingTextContextUI.h"
#include "framework/ui/UIArt.h"
#include "framework/ui/UIBuilder.h"

namespace tf {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

constexpr Color kInk = Color::Hex(0x141821);

GameObject* FloatingText(const char* name, Color color, float fontSize) {
    auto* root = GameObject::Create(name);
    root->AddComponent<engine::RectTransform>()->sizeDelta = {520, 140};
    auto* label =
        UIBuilder::Label("Text", root->GetTransform(), {0.5f, 0.5f}, {520, 140}, {}, "", fontSize, color);
    label->bold = true;
    label->wrap = false;
    // The outline grows with the font: 6 at size 60, 5.6 at size 56.
    label->outlineWidth = fontSize / 10;
    auto* widget = root->AddComponent<FloatingTextContextUI>();
    widget->Container = &label->GetGameObject();
    widget->text = label;
    widget->AnimationTime = 0.3f;
    // Must outlast the animation. Growing, waiting and shrinking take 0.3 + 0.15 + 0.3 = 0.75
    // seconds at normal speed, which ends before the object is destroyed at 1.2.
    widget->DestroyAfter = 1.2f;
    return root;
}

GameObject* WidgetRoot(const char* name, Vec2 size) {
    auto* root = GameObject::Create(name);
    root->AddComponent<engine::RectTransform>()->sizeDelta = size;
    return root;
}

} // namespace

void ContextUITemplates::Register(engine::Templates& templates) {
    // The factories capture nothing, so they stay callable after this function has returned.
    templates.Register(kFloatingText, [] { return FloatingText(kFloatingText, Color::White(), 60); });
    templates.Register(kFloatingTextDamage,
                       [] { return FloatingText(kFloatingTextDamage, Color::Hex(0xFF8A3D), 56); });
    templates.Register(kFloatingTextHP,
                       [] { return FloatingText(kFloatingTextHP, Color::Hex(0x34C759), 56); });
}

std::vector<ContextUIMap> ContextUITemplates::Entries() {
    // Both strings of an entry are the name under which Register stored the factory, so a template
    // added there needs its pair here.
    return {{kFloatingText, kFloatingText},
            {kFloatingTextDamage, kFloatingTextDamage},
            {kFloatingTextHP, kFloatingTextHP}};
}

ContextUITemplates::CostLabel ContextUITemplates::BuildCostLabel(engine::PicturePtr icon) {
    CostLabel parts;
    parts.root = WidgetRoot("gear_holder_cost", {180, 260});
    engine::Transform& root = parts.root->GetTransform();
    parts.container = &UIBuilder::Stretched("Container", root)->GetGameObject();
    engine::Transform& container = parts.container->GetTransform();
    // Invisible, but it takes the presses over the holder.
    auto* touch = UIBuilder::Image("TouchArea", container, {0.5f, 1}, {180, 180}, {}, Color::Clear());
    parts.touchArea = &touch->GetRectTransform();
    Vec2 pill{170, 66};
    auto* back = UIBuilder::Image("CostBackground", container, {0.5f, 0}, pill, {0, 4}, Color::White(),
                                  UIArt::Rounded(pill, 33, kInk.WithAlpha(0.75f), Color::Hex(0xC9A227), 3));
    // The pill must not take presses itself; that is left to the touch area.
    back->raycastTarget = false;
    parts.overlapRect = &back->GetRectTransform();
    parts.icon = UIBuilder::Image("Icon", back->GetTransform(), {0, 0.5f}, {52, 52}, {10, 0}, Color::White(),
                                  icon ? std::move(icon) : UIArt::Disc(52, Color::Hex(0xC9A227), kInk, 4));
    parts.icon->preserveAspect = true;
    parts.icon->raycastTarget = false;
    parts.costText =
        UIBuilder::Label("CostText", back->GetTransform(), {1, 0.5f}, {100, 60}, {-10, 0}, "0", 40);
    parts.costText->bold = true;
    parts.costText->wrap = false;
    return parts;
}

ContextUITemplates::HPBar ContextUITemplates::BuildHPBar(Color fill, Vec2 size) {
    HPBar parts;
    // The 8 extra units leave a border of 4 on each side of the bar: the default 110 by 16 gives a
    // frame of 118 by 24.
    parts.root = WidgetRoot("hp_bar", size + Vec2{8, 8});
    engine::Transform& root = parts.root->GetTransform();
    parts.container = &UIBuilder::Stretched("Container", root)->GetGameObject();
    engine::Transform& container = parts.container->GetTransform();
    auto* frame =
        UIBuilder::Image("Frame", container, {0.5f, 0.5f}, size + Vec2{8, 8}, {}, kInk.WithAlpha(0.85f));
    frame->raycastTarget = false;
    parts.overlapRect = &frame->GetRectTransform();
    auto bar = [&](const char* name, Color color) {
        auto* image = UIBuilder::Image(name, container, {0.5f, 0.5f}, size, {}, color);
        // Both bars keep the same rectangle; the share shown is set on the image, not by resizing
        // it.
        image->type = engine::ImageType::Filled;
        image->raycastTarget = false;
        return image;
    };
    // Made before the fill, so that the fill is drawn over it.
    parts.fillBack = bar("FillBack", Color::Hex(0xFFFFFF, 0.85f));
    parts.fill = bar("Fill", fill);
    parts.hpText = UIBuilder::Label("HPText", container, {0.5f, 0}, {200, 40}, {0, size.y + 6}, "", 28);
    parts.hpText->wrap = false;
    // A widget that wants the number has to switch this object on as well as set its text, which
    // starts empty.
    parts.hpText->GetGameObject().SetActive(false);
    return parts;
}

} // namespace tf
