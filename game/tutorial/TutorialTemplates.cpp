/*
 * Builds the tutorial's pointing finger in code and places it on interface elements. Register
 * stores the builder under FingerId, while MakeFinger asks the prefab map which template id to
 * instantiate, so the map decides what finger appears. PutFinger hangs a finished finger under its
 * target and can be called again to move the same finger on.
 */
#include "game/tutorial/TutorialTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/PrefabConfig.h"
#include "game/art/Art.h"
#include "game/tutorial/FingerTap.h"

namespace tf {

namespace {

constexpr engine::Vec2 kHandSize{130, 179};

// The root marks the point; the hand stands above it, upside down, its fingertip there, and taps.
engine::GameObject* BuildFinger() {
    auto* root = engine::GameObject::Create(TutorialTemplates::FingerId);
    root->AddComponent<engine::RectTransform>()->sizeDelta = {0, 0};
    auto* hand = engine::GameObject::Create("Hand", &root->GetTransform());
    auto* rect = hand->AddComponent<engine::RectTransform>();
    rect->sizeDelta = kHandSize;
    // With the pivot at the middle of the top edge, the half turn below swings the hand above the
    // root while that edge stays on the point.
    rect->pivot = {0.5f, 1};
    hand->GetTransform().SetLocalEulerAngles({0, 0, 180});
    auto* image = hand->AddComponent<engine::Image>();
    image->sprite = Art::Get("tutorial_finger");
    image->preserveAspect = true;
    // The finger lies over the button it points at, so it must not catch the tap meant for that
    // button.
    image->raycastTarget = false;
    hand->AddComponent<FingerTap>();
    return root;
}

} // namespace

void TutorialTemplates::Register(engine::Templates& templates) {
    templates.Register(FingerId, BuildFinger);
}

engine::GameObject* TutorialTemplates::MakeFinger() {
    PrefabConfig* prefabs = PrefabConfig::Instance();
    std::optional<std::string> id = prefabs ? prefabs->GetPrefab(FingerId) : std::nullopt;
    return id ? engine::Engine::Current().templates.Instantiate(*id) : nullptr;
}

void TutorialTemplates::PutFinger(engine::GameObject& finger, engine::Transform& target,
                                  std::optional<engine::Vec2> at) {
    engine::Transform& t = finger.GetTransform();
    t.SetParent(&target, false);
    if (!at) return;
    // An element's local origin is its pivot, which need not be its middle.
    auto* rect = engine::RectTransform::Of(target.GetGameObject());
    // A 100 by 40 rectangle with its pivot in the lower left corner has its middle at (50, 20), so
    // an `at` of (0, 10) puts the finger at (50, 30). A target without a rectangle counts from its
    // own origin.
    engine::Vec2 middle = rect ? rect->GetRect().Center() : engine::Vec2{};
    t.SetLocalPosition({middle.x + at->x, middle.y + at->y, 0});
}

} // namespace tf
