/*
 * Builds the debug console as an overlay canvas when it opens and destroys it when it closes.
 * PreRender polls the input and toggles it; Open asks the source for options, groups them by
 * category and shrinks the rows if they would not fit. Pressing an option goes through Close
 * before the action runs.
 */
#include "engine/sdk/DebugConsole.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/sdk/SdkOverlay.h"

#include <algorithm>
#include <map>

namespace tf::engine {

namespace {

constexpr Color kOption = Color::Hex(0x5B6B86);
constexpr Color kHeader = Color::Hex(0xF2C14E);
constexpr float kTop = 200;      // below the title
constexpr float kBottom = 60;    // above the screen's edge
constexpr float kHeaderRow = 70; // a category's caption
constexpr float kRow = 120;      // an option's button, at most

} // namespace

DebugConsole& DebugConsole::Current() {
    return Context::Current().System<DebugConsole>();
}

void DebugConsole::PreRender() {
    Input* input = Context::Current().Find<Input>();
    if (!input) return;
    bool three = input->TouchCount() >= OpeningFingers;
    // Only the change from fewer than three fingers to three or more counts, so fingers held down
    // do not toggle the console again on the next call.
    bool gesture = three && !fingersDown;
    fingersDown = three;
    if (!input->GetDebugConsoleDown() && !gesture) return;
    IsOpen() ? Close() : Open();
}

void DebugConsole::Open() {
    if (IsOpen()) return;
    std::vector<Option> list = options ? options() : std::vector<Option>{};
    // Grouped by category, in the order each category first appears.
    std::vector<std::string> categories;
    for (const Option& option : list)
        if (std::find(categories.begin(), categories.end(), option.category) == categories.end())
            categories.push_back(option.category);

    Canvas& canvas = SdkOverlay::MakeCanvas("DebugConsole", SdkOverlay::ConsoleOrder);
    Transform& root = canvas.GetTransform();
    SdkOverlay::Cover(root, Color::Hex(0x0B0E14, 0.92f));
    SdkOverlay::Label(root, "Title", {0.5f, 1}, {900, 110}, {-60, -50}, "Debug Console", 72, kHeader).bold =
        true;
    Button& close = SdkOverlay::PushButton(root, "CloseButton", {1, 1}, {110, 110}, {-30, -40}, "X", kOption);
    close.onClick.Add([this] { Close(); });

    float height = canvas.referenceResolution.y - kTop - kBottom;
    float needed =
        static_cast<float>(categories.size()) * kHeaderRow + static_cast<float>(list.size()) * kRow;
    // Only option rows shrink; captions keep their height. With a reference height of 1920, 2
    // categories and 20 options, height is 1660 and needed is 140 + 2400 = 2540, so row becomes
    // (1660 - 140) / 20 = 76.
    float row =
        needed > height && !list.empty()
            ? (height - static_cast<float>(categories.size()) * kHeaderRow) / static_cast<float>(list.size())
            : kRow;
    float y = -kTop;
    buttons.clear();
    for (const std::string& category : categories) {
        SdkOverlay::Label(root, "Category", {0.5f, 1}, {960, kHeaderRow}, {0, y - kHeaderRow / 2}, category,
                          44, kHeader);
        y -= kHeaderRow;
        for (const Option& option : list) {
            if (option.category != category) continue;
            Button& button = SdkOverlay::PushButton(root, option.name, {0.5f, 1}, {900, row * 0.85f},
                                                    {0, y - row / 2}, option.name, kOption);
            // Copied for the lambda, because list is gone once Open returns, before any click.
            auto action = option.action;
            button.onClick.Add([this, action] {
                // Closing first lets an action open the console again without this Close undoing
                // it.
                Close();
                if (action) action();
            });
            buttons.emplace_back(option.name, &button);
            y -= row;
        }
    }
    overlay = &canvas.GetGameObject();
}

void DebugConsole::Close() {
    // The handle and the list are cleared here as well, so IsOpen() and OptionButton() report a
    // closed console at once, whenever the object itself goes.
    if (overlay) Destroy(overlay.Get());
    overlay = nullptr;
    buttons.clear();
}

// If two options share a name, the one shown first is returned; an unknown name gives null.
Button* DebugConsole::OptionButton(const std::string& name) const {
    for (const auto& [option, button] : buttons)
        if (option == name) return button.Get();
    return nullptr;
}

} // namespace tf::engine
