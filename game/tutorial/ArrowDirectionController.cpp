#include "game/tutorial/ArrowDirectionController.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

#include <cmath>

namespace tf {

using engine::Vec3;

// The arrow object itself is the head; the points before it are children showing its picture small.
void ArrowDirectionController::MakePoints() {
    auto* head = GetGameObject().GetComponent<engine::SpriteRenderer>();
    for (int i = 0; i < PointCount - 1; ++i) {
        auto* point = engine::GameObject::Create("Point", &GetTransform());
        point->GetTransform().SetLocalScale(Vec3::One() * PointScale);
        if (head) {
            auto* sprite = point->AddComponent<engine::SpriteRenderer>();
            sprite->sprite = head->sprite;
            sprite->color = head->color.WithAlpha(0.8f);
            sprite->sortingOrder = head->sortingOrder;
        }
        points.emplace_back(point);
    }
}

void ArrowDirectionController::UpdateArrow(Vec3 from, Vec3 to) {
    if (points.empty()) MakePoints();
    Vec3 way = to - from;
    // The pictures point up: turned to the way minus a quarter.
    Vec3 angles{0, 0, std::atan2(way.y, way.x) * engine::kRadToDeg - 90};
    GetTransform().SetPosition(to);
    GetTransform().SetEulerAngles(angles);
    for (size_t i = 0; i < points.size(); ++i)
        if (engine::GameObject* point = points[i].Get())
            point->GetTransform().SetPosition(Vec3::Lerp(from, to, static_cast<float>(i) / (PointCount - 1)));
}

void ArrowDirectionController::Cleanup() {
    engine::Destroy(&GetGameObject());
}

} // namespace tf
