/*
 * Builds a two-button question and routes the player's answer to one of two callbacks. Build
 * creates the layout, InitPanel connects the buttons, Show stores the callbacks and displays the
 * panel, and Answer closes it and runs the chosen one.
 */
#include "framework/ads/RVConfirmationPanel.h"

#include "engine/runtime/Engine.h"
#include "framework/ui/PanelLayouts.h"
#include "framework/ui/UIBuilder.h"

namespace tf {

void RVConfirmationPanel::InitPanel() {
    if (YesButton) YesButton->onClick.Add(this, [this] { Answer(yesCallback); });
    if (NoButton) NoButton->onClick.Add(this, [this] { Answer(noCallback); });
}

void RVConfirmationPanel::Show(std::function<void()> yes, std::function<void()> no) {
    yesCallback = std::move(yes);
    noCallback = std::move(no);
    Display();
}

// The chosen callback is moved out first because the parameter refers to one of the two members
// cleared next. Clearing and closing before the call let the callback show this panel again
// without losing its new callbacks.
void RVConfirmationPanel::Answer(std::function<void()>& callback) {
    auto run = std::exchange(callback, nullptr);
    yesCallback = noCallback = nullptr;
    Close();
    if (run) run();
}

RVConfirmationPanel* RVConfirmationPanel::Build(engine::Canvas& canvas) {
    engine::World::Batch batch(engine::Engine::Current().world);
    engine::Vec2 size{880, 640};
    PanelLayouts::Frame frame = PanelLayouts::BuildFrame(canvas, "RVConfirmationPanel", {.size = size});
    auto* panel = frame.root->AddComponent<RVConfirmationPanel>();
    panel->Container = frame.container;
    auto* title = UIBuilder::Label("Title", *frame.card, {0.5f, 1}, {size.x - 80, 120}, {0, -40},
                                   "Watch a video?", 64, engine::Color::Hex(0xF2C14E));
    title->bold = true;
    UIBuilder::Label("Description", *frame.card, {0.5f, 0.5f}, {size.x - 120, 240}, {0, 10},
                     "Watch a short video to get your reward.", 44);
    // Offsets 400 apart and widths of 340 leave a gap of 60 between the buttons.
    panel->NoButton = UIBuilder::Button("NoButton", *frame.card, {0.5f, 0}, {340, 130}, {-200, 50}, "No",
                                        engine::Color::Hex(0xD2464B));
    panel->YesButton = UIBuilder::Button("YesButton", *frame.card, {0.5f, 0}, {340, 130}, {200, 50}, "Watch",
                                         engine::Color::Hex(0x34C759));
    return panel;
}

} // namespace tf
