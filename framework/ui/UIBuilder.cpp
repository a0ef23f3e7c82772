/*
 * Assembles interface elements out of game objects and engine components. Element creates the
 * child object and places its rectangle; pictures, labels and stretched areas start from it, and
 * buttons and switches are put together from those pictures and labels before their Button or
 * Toggle component is added. No state is kept between calls: the caller gets a pointer to the new
 * component and wires up the rest.
 */
#include "framework/ui/UIBuilder.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/EventSystem.h"
#include "framework/audio/ButtonAudio.h"
#include "framework/ui/UIArt.h"

namespace tf {

using engine::Color;
using engine::Transform;
using engine::Vec2;

namespace {

constexpr Color kInk = Color::Hex(0x141821);
constexpr Color kSwitchOff = Color::Hex(0x4B5568);
constexpr Color kSwitchOn = Color::Hex(0x34C759);

} // namespace

void UIBuilder::WireSounds(engine::Button& button) {
    // Each call adds listeners of its own, so call this once per button; Button() has already done
    // it for the buttons it makes.
    auto* audio = button.GetGameObject().AddComponent<ButtonAudio>();
    // The listeners hold a handle and test it on each event, because the sound component may be
    // gone by the time the button fires.
    engine::Ref<ButtonAudio> sounds(audio);
    button.onClick.Add([sounds] {
        if (sounds) sounds->OnPress();
    });
    button.onPointerEnter.Add([sounds] {
        if (sounds) sounds->OnHoverEnter();
    });
}

engine::Canvas* UIBuilder::RootCanvas(const std::string& name) {
    auto* object = engine::GameObject::Create(name);
    object->SetTag("Canvas");
    auto* canvas = object->AddComponent<engine::Canvas>();
    // Each call makes a new canvas, but an event system is created only when the search finds
    // none.
    if (!engine::Engine::Current().world.FindObjectOfType<engine::EventSystem>(true))
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    return canvas;
}

engine::RectTransform* UIBuilder::Element(const std::string& name, Transform& parent, Vec2 anchor, Vec2 size,
                                          Vec2 at) {
    auto* object = engine::GameObject::Create(name, &parent);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->Place(anchor, size, at);
    return rect;
}

engine::RectTransform* UIBuilder::Stretched(const std::string& name, Transform& parent, float margin) {
    // The centre anchor and empty size are only a starting point; Stretch then sets the four
    // margins.
    auto* rect = Element(name, parent, {0.5f, 0.5f}, {});
    rect->Stretch(margin, margin, margin, margin);
    return rect;
}

engine::Image* UIBuilder::Image(const std::string& name, Transform& parent, Vec2 anchor, Vec2 size, Vec2 at,
                                Color color, engine::PicturePtr sprite) {
    auto* image = Element(name, parent, anchor, size, at)->GetGameObject().AddComponent<engine::Image>();
    image->color = color;
    image->sprite = std::move(sprite);
    return image;
}

engine::Text* UIBuilder::Label(const std::string& name, Transform& parent, Vec2 anchor, Vec2 size, Vec2 at,
                               const std::string& text, float fontSize, Color color) {
    auto* label = Element(name, parent, anchor, size, at)->GetGameObject().AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->outlineColor = kInk.WithAlpha(0.85f);
    // The outline grows with the text: a font size of 42 gets an outline 3 units wide.
    label->outlineWidth = fontSize / 14;
    return label;
}

engine::Button* UIBuilder::Button(const std::string& name, Transform& parent, Vec2 anchor, Vec2 size, Vec2 at,
                                  const std::string& caption, Color fill) {
    // The fill is painted into the picture, so the image itself stays white. Proportions follow
    // the height: a button 100 units high gets corners of radius 40 and a caption of size 42.
    auto* image = Image(name, parent, anchor, size, at, Color::White(),
                        UIArt::Rounded(size, size.y / 2.5f, fill, kInk.WithAlpha(0.6f), 5));
    auto* button = image->GetGameObject().AddComponent<engine::Button>();
    // Centred and 24 by 8 smaller than the button, the caption keeps 12 units free at each side
    // and 4 above and below.
    auto* label =
        Label("Text", image->GetTransform(), {0.5f, 0.5f}, size - Vec2{24, 8}, {}, caption, size.y * 0.42f);
    label->bold = true;
    WireSounds(*button);
    return button;
}

engine::Toggle* UIBuilder::Switch(const std::string& name, Transform& parent, Vec2 anchor, Vec2 size, Vec2 at,
                                  const std::string& caption) {
    auto* row = Element(name, parent, anchor, size, at);
    // The 200 units held back are the 150 of the track plus a gap of 50: in a row 600 wide the
    // caption takes 400 and the track starts at 450. The row must therefore be wider than 200.
    auto* label =
        Label("Label", row->GetTransform(), {0, 0.5f}, {size.x - 200, size.y}, {}, caption, size.y * 0.45f);
    label->alignment = engine::TextAlignment::Left;
    Vec2 track{150, 76};
    auto* background = Image("Background", row->GetTransform(), {1, 0.5f}, track, {}, Color::White(),
                             UIArt::Rounded(track, 38, kSwitchOff));
    // The 64-unit knob in a track 76 high leaves 6 units above and below, and the offset of 6
    // gives the same gap at the end.
    auto* off = Image("Knob", background->GetTransform(), {0, 0.5f}, {64, 64}, {6, 0}, Color::White(),
                      UIArt::Disc(64, Color::Hex(0xC9CED8), kInk.WithAlpha(0.4f), 3));
    // The pictures on top of the track take no pointer hits, so these reach the background, which
    // carries the toggle.
    off->raycastTarget = false;
    // The "on" look is a full-size track laid over the "off" track and its knob, with a knob of
    // its own at the right end.
    auto* on = Image("Checkmark", background->GetTransform(), {0.5f, 0.5f}, track, {}, Color::White(),
                     UIArt::Rounded(track, 38, kSwitchOn));
    on->raycastTarget = false;
    auto* knob = Image("Knob", on->GetTransform(), {1, 0.5f}, {64, 64}, {-6, 0}, Color::White(),
                       UIArt::Disc(64, Color::White(), kInk.WithAlpha(0.4f), 3));
    knob->raycastTarget = false;
    auto* toggle = background->GetGameObject().AddComponent<engine::Toggle>();
    toggle->graphic = on;
    return toggle;
}

} // namespace tf
