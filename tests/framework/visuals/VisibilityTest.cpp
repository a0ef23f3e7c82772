#include "framework/visuals/Visibility.h"
#include "VisualsTestScene.h"

#include <gtest/gtest.h>

using tf::engine::Vec3;
namespace Utils = tf::Utils;

namespace {

using VisibilityTest = tf::testing::VisualsTestScene;

TEST_F(VisibilityTest, ViewWidenedByATenthAndNotBehindTheCamera) {
    struct Case {
        Vec3 viewport;
        bool visible;
    };
    const Case cases[] = {
        {{0.5f, 0.5f, 10}, true},     {{-0.09f, 0.5f, 10}, true},    {{-0.11f, 0.5f, 10}, false},
        {{1.09f, 0.5f, 10}, true},    {{1.11f, 0.5f, 10}, false},    {{0.5f, -0.09f, 10}, true},
        {{0.5f, -0.11f, 10}, false},  {{0.5f, 1.09f, 10}, true},     {{0.5f, 1.11f, 10}, false},
        {{0.5f, 0.5f, -0.05f}, true}, {{0.5f, 0.5f, -0.15f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.viewport.x << ", " << c.viewport.y << ", " << c.viewport.z);
        EXPECT_EQ(Utils::IsVisible(camera->ViewportToWorldPoint(c.viewport)), c.visible);
    }
}

TEST_F(VisibilityTest, NothingIsVisibleWithoutACamera) {
    tf::engine::Destroy(&camera->GetGameObject());
    engine->Step();
    EXPECT_FALSE(Utils::IsVisible({0, 0, 0}));
}

} // namespace
