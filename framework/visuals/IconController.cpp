/*
 * Fills in one icon instance and builds the template that such instances come from. Build lays out
 * the picture and the caption pill, stores handles to them in the controller and leaves it without
 * a picture or caption; Init later gives each instance its own. Init skips a part whose handle is
 * empty.
 */
#include "framework/visuals/IconController.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIArt.h"
#include "framework/ui/UIBuilder.h"

namespace tf {

using engine::Color;
using engine::Vec2;

void IconController::Init(engine::PicturePtr icon, const std::string& highlightText) {
    if (auto* image = Icon.Get()) image->sprite = std::move(icon);
    bool captioned = !highlightText.empty();
    if (auto* highlight = Highlight.Get()) highlight->SetActive(captioned);
    if (auto* text = HighlightText.Get()) {
        // Switched separately from the highlight, so a template may also keep the text outside the
        // pill.
        text->GetGameObject().SetActive(captioned);
        text->text = highlightText;
    }
}

engine::GameObject* IconController::Build() {
    auto* root = engine::GameObject::Create(kTemplateId);
    root->AddComponent<engine::RectTransform>()->sizeDelta = {96, 96};
    engine::Transform& at = root->GetTransform();

    auto* icon = UIBuilder::Image("Icon", at, {0.5f, 0.5f}, {96, 96}, {}, Color::White());
    icon->preserveAspect = true;
    icon->raycastTarget = false;

    Vec2 pill{150, 48};
    // Anchor and pivot are both at the bottom centre, so the offset of -24 centres the 48-unit
    // pill on the icon's lower edge.
    auto* highlight = UIBuilder::Image("Highlight", at, {0.5f, 0}, pill, {0, -pill.y / 2}, Color::White(),
                                       UIArt::Rounded(pill, pill.y / 2, Color::Hex(0x141821, 0.8f)));
    highlight->raycastTarget = false;
    auto* text = UIBuilder::Label("HighlightText", highlight->GetTransform(), {0.5f, 0.5f}, pill, {}, "", 32);
    text->bold = true;
    text->wrap = false;

    auto* controller = root->AddComponent<IconController>();
    controller->Icon = icon;
    controller->Highlight = &highlight->GetGameObject();
    controller->HighlightText = text;
    // Hides the pill until an instance is given text.
    controller->Init(nullptr, "");
    return root;
}

} // namespace tf
