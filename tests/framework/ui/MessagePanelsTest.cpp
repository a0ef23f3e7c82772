/*
 * Checks the two message panels, one with a single button and one with yes and no, by tapping
 * their buttons as a player would. Show sets the texts and callbacks and opens the panel; a button
 * closes it first and then calls back, so a callback may call Show again. While a panel is open it
 * also keeps taps from whatever lies under it.
 */
#include "PanelTestScene.h"

#include "framework/ui/PanelLayouts.h"

#include <string>
#include <vector>

using namespace tf;

namespace {

class MessagePanelsTest : public tf::testing::PanelTestScene {};

TEST_F(MessagePanelsTest, ConfirmationShowsTheTextsAsGivenAndCallsBackOnce) {
    ConfirmationPanel* panel = PanelLayouts::BuildConfirmationPanel(*canvas);
    EXPECT_FALSE(panel->IsOpen());
    int called = 0;
    panel->Show("intro_slide_1", "Not a key: {0} stays", [&] { ++called; });
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_EQ(panel->Title->text, "intro_slide_1") << "never looked up in the localisation";
    EXPECT_EQ(panel->Description->text, "Not a key: {0} stays");
    Click(*panel->ConfirmationButton);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(panel->IsOpen());

    // A null callback is allowed, and it replaces the earlier one: the count must stay at 1.
    panel->Show("Arena Completed!", "", nullptr);
    Click(*panel->ConfirmationButton);
    EXPECT_EQ(called, 1) << "the callback was used up";
    EXPECT_FALSE(panel->IsOpen());
}

TEST_F(MessagePanelsTest, YesNoClosesBeforeItCallsBackSoACallbackCanAskAgain) {
    YesNoPanel* panel = PanelLayouts::BuildYesNoPanel(*canvas);
    std::vector<std::string> answers;
    // Starts as true, so the check below also fails if the callback never runs.
    bool openInCallback = true;
    panel->Show(
        "First?", "",
        [&] {
            answers.push_back("yes");
            openInCallback = panel->IsOpen();
            // Replaces the callbacks of the very panel that is calling; the new question must
            // survive the end of this click.
            panel->Show("Second?", "", nullptr, [&] { answers.push_back("no"); });
        },
        nullptr);
    Click(*panel->YesButton);
    EXPECT_FALSE(openInCallback);
    EXPECT_TRUE(panel->IsOpen()) << "opened again by the callback";
    EXPECT_EQ(panel->Title->text, "Second?");
    Click(*panel->NoButton);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_EQ(answers, (std::vector<std::string>{"yes", "no"}));
}

TEST_F(MessagePanelsTest, ButtonUnderAnOpenPanelCannotBePressed) {
    int clicks = 0;
    auto* below = UIBuilder::Button("Battle", canvas->GetTransform(), {0.5f, 0.5f}, {400, 140}, {0, 0},
                                    "Battle", engine::Color::Hex(0x2BB3A3));
    below->onClick.Add([&] { ++clicks; });
    YesNoPanel* panel = PanelLayouts::BuildYesNoPanel(*canvas);
    // Proves that the button works before the panel opens, so the missing clicks later are the
    // panel's doing.
    Click(*below);
    EXPECT_EQ(clicks, 1);

    panel->Show("Are you sure?", "", nullptr, nullptr);
    Click(*below);
    EXPECT_EQ(clicks, 0 + 1) << "the dimmed screen takes the tap";
    // The same spot inside the card, and a spot outside it.
    Tap({270, 900});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(panel->IsOpen());

    // Once the panel is closed the same tap reaches the button again.
    Click(*panel->NoButton);
    Click(*below);
    EXPECT_EQ(clicks, 2);
}

} // namespace
