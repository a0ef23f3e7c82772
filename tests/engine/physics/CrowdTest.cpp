#include "PhysicsTestSupport.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace tf::engine;

namespace {

constexpr float kRadius = 0.25f;

// Walks by velocity every step, as units do.
struct Walker : Component {
    Vec2 velocity;
    void FixedUpdate() override { GetComponent<Rigidbody2D>()->SetVelocity(velocity); }
};

// Two crowds of 10 x 10 circles, three units apart, walking into each other in a corridor (so the
// outer rows cannot simply walk around the other crowd).
std::vector<GameObject*> BuildCrowds() {
    for (float y : {-3.3f, 3.4f}) {
        auto* wall = GameObject::Create("wall");
        wall->GetTransform().SetPosition({0, y});
        wall->AddComponent<BoxCollider2D>()->SetSize({40, 1});
    }
    std::vector<GameObject*> all;
    for (int side = 0; side < 2; ++side)
        for (int row = 0; row < 10; ++row)
            for (int col = 0; col < 10; ++col) {
                float sign = side == 0 ? -1.0f : 1.0f;
                // A small stagger, so the front lines do not meet exactly head on.
                Vec2 at{sign * (3 + col * 0.55f), -2.5f + row * 0.55f + (side == 0 ? 0.1f : 0)};
                auto* go = GameObject::Create(side == 0 ? "left" : "right");
                go->GetTransform().SetPosition(at);
                go->AddComponent<Rigidbody2D>()->SetFreezeRotation(true);
                go->AddComponent<CircleCollider2D>()->SetRadius(kRadius);
                go->AddComponent<Walker>()->velocity = {-sign * 2, 0};
                all.push_back(go);
            }
    return all;
}

std::vector<Vec2> Positions(const std::vector<GameObject*>& objects) {
    std::vector<Vec2> out;
    for (auto* go : objects)
        out.push_back(go->GetTransform().Position().XY());
    return out;
}

std::vector<Vec2> RunCrowds(int steps) {
    Engine engine{std::make_unique<HeadlessBackend>(0.02)};
    auto crowd = BuildCrowds();
    engine.Step(steps);
    return Positions(crowd);
}

TEST(CrowdTest, TwoCrowdsPressAgainstEachOtherWithoutPassingThrough) {
    auto at = RunCrowds(250); // they meet after 1.5 s and press for 3.5 s
    float leftFront = -1e9f;
    for (size_t i = 0; i < 100; ++i)
        leftFront = std::max(leftFront, at[i].x);
    EXPECT_GT(leftFront, -2 * kRadius) << "the crowds met in the middle";

    // Two circles less than a diameter apart in y stand in each other's way; swapping sides means one
    // went through the other.
    int swapped = 0;
    for (size_t i = 0; i < 100; ++i)
        for (size_t j = 100; j < 200; ++j)
            if (std::abs(at[i].y - at[j].y) < 2 * kRadius && at[i].x > at[j].x) ++swapped;
    EXPECT_EQ(swapped, 0);

    float closest = 1e9f;
    for (size_t i = 0; i < at.size(); ++i)
        for (size_t j = i + 1; j < at.size(); ++j)
            closest = std::min(closest, Vec2::Distance(at[i], at[j]));
    EXPECT_GT(closest, 2 * kRadius - 0.1f) << "circles push, they do not sink into each other";
}

TEST(CrowdTest, SameInputsGiveTheSamePositions) {
    auto first = RunCrowds(120);
    auto second = RunCrowds(120);
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].x, second[i].x) << i;
        EXPECT_EQ(first[i].y, second[i].y) << i;
    }
}

TEST(CrowdTest, ASceneLoadedAgainPlaysTheSame) {
    Engine engine{std::make_unique<HeadlessBackend>(0.02)};
    std::vector<GameObject*> crowd;
    engine.scenes.Register("field", [&] { crowd = BuildCrowds(); });
    // A scene of bodies in between, so the second load follows a different history.
    engine.scenes.Register("other", [] {
        for (int i = 0; i < 37; ++i)
            GameObject::Create("pebble")->AddComponent<CircleCollider2D>();
    });
    auto play = [&] {
        engine.scenes.LoadScene("field");
        engine.Step(121);
        return Positions(crowd);
    };
    auto first = play();
    engine.scenes.LoadScene("other");
    engine.Step(3);
    auto second = play();
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].x, second[i].x) << i;
        EXPECT_EQ(first[i].y, second[i].y) << i;
    }
}

} // namespace
