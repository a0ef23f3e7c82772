/*
 * Builds the dialog box in code and hands back its controller with the references filled in. A
 * root stretched over the canvas carries the controller, a container under it is what gets shown,
 * hidden and faded, and the card inside the container is what slides. Because the controller sits
 * outside the container, hiding the box does not switch off the controller's own object. Portraits
 * and texts are children of the card and move with it.
 */
#include "framework/dialog/DialogLayouts.h"

#include "engine/runtime/Engine.h"
#include "framework/core/ScriptableInstance.h"
#include "framework/localization/LocalizedLabel.h"
#include "framework/ui/PanelLayouts.h"
#include "framework/ui/Pulse.h"
#include "framework/ui/UIArt.h"
#include "framework/ui/UIBuilder.h"

namespace tf {

using engine::Color;
using engine::Vec2;

namespace {

constexpr Color kText = Color::Hex(0xE8ECF2);
constexpr Color kGold = Color::Hex(0xF2C14E);
constexpr Vec2 kBoxSize{1000, 380};
constexpr Vec2 kPortraitSize{200, 200};
constexpr float kPortraitInset = 30;
// 1000 - 2 * (200 + 30 + 10) = 520. Portrait, inset and a gap of 10 come off both ends, so the
// column stays centred whichever side speaks.
constexpr float kTextWidth = kBoxSize.x - 2 * (kPortraitSize.x + kPortraitInset + 10);

// The offset x is measured from the anchored edge, so the left portrait takes +30 at anchor 0 and
// the right one -30 at anchor 1.
engine::Image* Portrait(engine::Transform& box, float anchorX, float x) {
    auto* portrait =
        UIBuilder::Image("Character", box, {anchorX, 0.5f}, kPortraitSize, {x, 0}, Color::White());
    portrait->preserveAspect = true;
    portrait->raycastTarget = false;
    return portrait;
}

// The text column leaves room for the portrait on the page's side; both portraits are never shown.
void TextColumn(DialogPanelController& panel, engine::Transform& box) {
    panel.Title = UIBuilder::Label("Title", box, {0.5f, 1}, {kTextWidth, 90}, {0, -30}, "", 56, kGold);
    panel.Title->bold = true;
    panel.Description =
        UIBuilder::Label("Description", box, {0.5f, 0.5f}, {kTextWidth, 200}, {0, -25}, "", 38, kText);
    auto* hint = UIBuilder::Label("ContinueHint", box, {0.5f, 0}, {kTextWidth, 50}, {0, 14}, "", 30, kGold);
    hint->GetGameObject().AddComponent<LocalizedLabel>("UI.TapToContinue");
    hint->GetGameObject().AddComponent<Pulse>();
}

} // namespace

DialogPanelController* DialogLayouts::BuildDialogPanel(engine::Canvas& canvas) {
    engine::World::Batch batch(engine::Engine::Current().world);
    auto* root = UIBuilder::Stretched("DialogPanel", canvas.GetTransform());
    auto* container = UIBuilder::Stretched("Container", root->GetTransform());
    auto* box = UIBuilder::Image(
        "DialogContainer", container->GetTransform(), {0.5f, 0.5f}, kBoxSize, {0, 130}, Color::White(),
        UIArt::Rounded(kBoxSize, 40, PanelLayouts::kCardFill.WithAlpha(0.94f), PanelLayouts::kCardRim, 6));
    box->raycastTarget = false;
    auto* panel = root->GetGameObject().AddComponent<DialogPanelController>();
    // The controller's AwakeSingleton reads both objects, to remember the card's place and to find
    // the canvas group, so they have to be set before it runs.
    panel->Container = &container->GetGameObject();
    panel->DialogContainer = &box->GetGameObject();
    engine::Transform& at = box->GetTransform();
    // FillPage compares the index here with CharacterSide, so left must stay first and right
    // second.
    panel->Characters = {Portrait(at, 0, kPortraitInset), Portrait(at, 1, -kPortraitInset)};
    TextColumn(*panel, at);
    // Without a registry the dialog data stays null, and PlayDialog then ignores every request.
    if (ScriptableInstance* registry = ScriptableInstance::Instance())
        panel->DialogDataManager = registry->GetScriptable<DialogDataManager>();
    panel->DialogSkipSFX = "dialog_skip";
    panel->DialogPageSFX = "dialog_page";
    panel->DialogTypeSFX = "dialog_type";
    return panel;
}

} // namespace tf
