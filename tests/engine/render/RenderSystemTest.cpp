#include "engine/render/RenderSystem.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

using namespace tf::engine;

namespace {

TEST(RenderSystemTest, HeadlessRunsRenderersWithoutDisplayAndForgetsDestroyedOnes) {
    Engine engine{std::make_unique<HeadlessBackend>()};
    auto* keep = GameObject::Create("keep");
    keep->AddComponent<SpriteRenderer>();
    auto* gone = GameObject::Create("gone");
    gone->AddComponent<SpriteRenderer>();
    gone->AddComponent<TextRenderer>()->text = "<b>hi</b>";
    auto& system = engine.System<RenderSystem>();
    EXPECT_EQ(system.RendererCount(), 3u);
    Destroy(gone);
    engine.Step(2);
    EXPECT_EQ(system.RendererCount(), 1u);
}

TEST(RenderSystemTest, TextCountsCharactersWithoutMarkupAndFollowsEdits) {
    Engine engine{std::make_unique<HeadlessBackend>()};
    auto* text = GameObject::Create("t")->AddComponent<TextRenderer>();
    text->text = "<color=#ff0000>Round</color> 1";
    EXPECT_EQ(text->CharacterCount(), 7);
    text->text = "Fight!";
    EXPECT_EQ(text->CharacterCount(), 6);
    text->richText = false;
    text->text = "<b>";
    EXPECT_EQ(text->CharacterCount(), 3);
}

} // namespace
