/*
 * Runs the render system on a headless engine and checks drawing order, the number of known
 * renderers and the character count of texts. For the order, NamedRenderer and the interface
 * callback write into one shared list while NullGraphics swallows the real drawing, so the list
 * shows the whole sequence of a single Draw.
 */
#include "engine/render/RenderSystem.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tf::engine;

namespace {

// Lets Draw run without a display: the drawing calls do nothing and text measures as the default
// Vec2.
class NullGraphics final : public Graphics {
public:
    Vec2 Size() const override { return {540, 960}; }
    void DrawPicture(const Picture&, const Quad&, Color, Color) override {}
    void FillTriangles(std::span<const Vertex>) override {}
    void DrawText(const RichText&, Vec2, const TextStyle&) override {}
    Vec2 MeasureText(const RichText&, const TextStyle&) override { return {}; }
};

// Writes its name down when drawn.
class NamedRenderer final : public Renderer {
public:
    NamedRenderer(std::vector<std::string>& drawn, std::string name) : drawn(drawn), name(std::move(name)) {}
    void Draw(Graphics&, const ScreenProjection&) override { drawn.push_back(name); }

private:
    // Not owned. The list has to live for as long as Draw may be called, and the test adds its
    // interface entry to the same one.
    std::vector<std::string>& drawn;
    std::string name;
};

TEST(RenderSystemTest, RenderersOverTheScreenComeAfterTheInterfaceWhateverTheirOrder) {
    Engine engine{std::make_unique<HeadlessBackend>()};
    auto* eye = GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<Camera>();
    std::vector<std::string> drawn;
    auto* held = GameObject::Create("held")->AddComponent<NamedRenderer>(drawn, "held");
    // With order -5 this would come before ground at -1 if the flag did not count first. Made
    // first and drawn after the interface, it shows that sorting orders apply within each side of
    // the interface, not across it.
    held->overScreen = true;
    held->sortingOrder = -5;
    GameObject::Create("board")->AddComponent<NamedRenderer>(drawn, "board")->sortingOrder = 10;
    GameObject::Create("ground")->AddComponent<NamedRenderer>(drawn, "ground")->sortingOrder = -1;
    // Equal orders draw in the order they were made.
    GameObject::Create("pieces")->AddComponent<NamedRenderer>(drawn, "pieces")->sortingOrder = 10;
    auto* glow = GameObject::Create("glow")->AddComponent<NamedRenderer>(drawn, "glow");
    glow->overScreen = true;
    glow->sortingOrder = -5;
    auto& system = engine.System<RenderSystem>();
    auto screen = system.onDrawScreen.Add([&](Graphics&) { drawn.push_back("interface"); });
    engine.Step();
    NullGraphics graphics;
    // The expected list holds each name once, so the names come from this call alone and the Step
    // before it must add none.
    system.Draw(graphics);
    EXPECT_EQ(drawn, (std::vector<std::string>{"ground", "board", "pieces", "interface", "held", "glow"}));
}

TEST(RenderSystemTest, HeadlessRunsRenderersWithoutDisplayAndForgetsDestroyedOnes) {
    Engine engine{std::make_unique<HeadlessBackend>()};
    auto* keep = GameObject::Create("keep");
    keep->AddComponent<SpriteRenderer>();
    auto* gone = GameObject::Create("gone");
    gone->AddComponent<SpriteRenderer>();
    gone->AddComponent<TextRenderer>()->text = "<b>hi</b>";
    auto& system = engine.System<RenderSystem>();
    // One renderer on keep and two on gone, counted before any frame has run: adding the component
    // is enough to register it.
    EXPECT_EQ(system.RendererCount(), 3u);
    Destroy(gone);
    // The count is read again after stepping, so the test does not demand that Destroy takes
    // effect at once. Both renderers of gone must leave together.
    engine.Step(2);
    EXPECT_EQ(system.RendererCount(), 1u);
}

TEST(RenderSystemTest, TextCountsCharactersWithoutMarkupAndFollowsEdits) {
    Engine engine{std::make_unique<HeadlessBackend>()};
    auto* text = GameObject::Create("t")->AddComponent<TextRenderer>();
    text->text = "<color=#ff0000>Round</color> 1";
    // Five letters, a space and a digit; the two tags add nothing.
    EXPECT_EQ(text->CharacterCount(), 7);
    text->text = "Fight!";
    EXPECT_EQ(text->CharacterCount(), 6);
    // With markup off the tag itself is text, so its three characters count. The count has to
    // follow a change of either field, not keep the 6 from before.
    text->richText = false;
    text->text = "<b>";
    EXPECT_EQ(text->CharacterCount(), 3);
}

} // namespace
