#include "game/tutorial/TutorialTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/art/Art.h"
#include "game/tutorial/FingerTap.h"

namespace tf {

namespace {

constexpr engine::Vec2 kHandSize{110, 151};

// The root marks the point; the hand hangs below it with its fingertip there, and taps.
engine::GameObject* MakeFinger() {
    auto* root = engine::GameObject::Create(TutorialTemplates::FingerId);
    root->AddComponent<engine::RectTransform>()->sizeDelta = {0, 0};
    auto* hand = engine::GameObject::Create("Hand", &root->GetTransform());
    auto* rect = hand->AddComponent<engine::RectTransform>();
    rect->sizeDelta = kHandSize;
    rect->pivot = {0.5f, 1};
    auto* image = hand->AddComponent<engine::Image>();
    image->sprite = Art::Get("tutorial_finger");
    image->preserveAspect = true;
    image->raycastTarget = false;
    hand->AddComponent<FingerTap>();
    return root;
}

} // namespace

void TutorialTemplates::Register(engine::Templates& templates) {
    templates.Register(FingerId, MakeFinger);
}

} // namespace tf
