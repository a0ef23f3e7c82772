/*
 * Builds overlay screens from code: MakeCanvas creates the root object, and the other helpers hang
 * boxes, labels and buttons under a given parent. Box is the base of Cover and PushButton, and
 * PushButton adds a Label as its caption. The returned references point to components of the
 * created objects, so they must not be used after those objects are destroyed.
 */
#include "engine/sdk/SdkOverlay.h"

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace tf::engine {

Canvas& SdkOverlay::MakeCanvas(const std::string& name, int sortingOrder) {
    GameObject* object = GameObject::Create(name);
    // As no scene load removes the object, whoever asked for the canvas has to destroy it.
    object->DontDestroyOnLoad();
    auto* canvas = object->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    // A scene without an interface (the boot's) still needs something to deliver the clicks.
    if (!Context::Current().world.FindObjectOfType<EventSystem>(true))
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    return *canvas;
}

Image& SdkOverlay::Box(Transform& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 at,
                       Color color) {
    GameObject* object = GameObject::Create(name, &parent);
    object->AddComponent<RectTransform>()->Place(anchor, size, at);
    auto* image = object->AddComponent<Image>();
    image->color = color;
    return *image;
}

Image& SdkOverlay::Cover(Transform& parent, Color color) {
    // Size and offset stay empty because Stretch() then fits the box to its parent.
    Image& cover = Box(parent, "Cover", {0.5f, 0.5f}, {}, {}, color);
    cover.GetRectTransform().Stretch();
    return cover;
}

Text& SdkOverlay::Label(Transform& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 at,
                        const std::string& text, float fontSize, Color color) {
    GameObject* object = GameObject::Create(name, &parent);
    object->AddComponent<RectTransform>()->Place(anchor, size, at);
    auto* label = object->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    // The outline grows with the type: a font size of 48 gets a width of 3.
    label->outlineWidth = fontSize / 16;
    return *label;
}

engine::Button& SdkOverlay::PushButton(Transform& parent, const std::string& name, Vec2 anchor, Vec2 size,
                                       Vec2 at, const std::string& caption, Color fill) {
    Image& face = Box(parent, name, anchor, size, at, fill);
    auto* button = face.GetGameObject().AddComponent<engine::Button>();
    // The caption's font is 45% of the button's height: 130 high gives 58.5.
    Text& text = Label(face.GetTransform(), "Text", {0.5f, 0.5f}, size, {}, caption, size.y * 0.45f);
    text.bold = true;
    // The caption covers the face, so it must not catch the press meant for the button.
    text.raycastTarget = false;
    return *button;
}

} // namespace tf::engine
