/*
 * Plays dialogs in a laid-out panel and follows them from the slide-in through the typed pages to
 * the fade-out, with taps fed through the engine's input. Taps do nothing during the slide-in;
 * after it, one tap completes a page that is still typing and the next one leaves it. After the
 * last page no dialog is current, yet the panel stays active until the fade ends. The helpers step
 * the engine through these stages, so Opened has to come before any reading.
 */
#include "framework/dialog/DialogPanelController.h"
#include "engine/core/Log.h"
#include "framework/dialog/DialogLayouts.h"
#include "framework/save/Database.h"
#include "tests/framework/visuals/VisualsTestScene.h"

#include <gtest/gtest.h>

#include <set>

namespace tf::testing {
namespace {

// The description is a text key, not the words shown: dialog_soldier_cog_page_2 appears in the
// panel as "During combat it turns power into soldiers."
DialogText Page(const std::string& description) {
    return {"dialog_soldier_cog_title", description, "", CharacterSide::Left};
}

// The dialog box as the scenes lay it out, with dialogs of the shipped texts: "two_pages", "once"
// (played until completed in the run) and "kept" (completed for good).
class DialogPanelControllerTest : public VisualsTestScene {
protected:
    DialogPanelControllerTest() {
        auto dialogs = std::make_shared<DialogDataManager>();
        // The first flag stops a completed dialog from playing again, the second also puts its
        // completion into the save. With neither, two_pages plays every time.
        dialogs->DialogDatas = {{"two_pages",
                                 false,
                                 false,
                                 {Page("dialog_soldier_cog_page_1"), Page("dialog_soldier_cog_page_2")}},
                                {"once", true, false, {Page("dialog_merge_cog_page_1")}},
                                {"kept", true, true, {Page("dialog_merge_cog_page_1")}}};
        panel = DialogLayouts::BuildDialogPanel(*canvas);
        panel->DialogDataManager = dialogs;
        engine->Step();
    }
    // Press and release each get their own step, so the typing goes on during a tap and a page
    // just turned to may already show a character or two.
    void TapAnywhere() {
        engine->input.QueuePress({10, 10});
        engine->Step();
        engine->input.QueueRelease({10, 10});
        engine->Step();
    }
    // The slide-in is over.
    void Opened() {
        // The limit of 120 steps keeps a slide-in that never ends from hanging the test; the
        // assert then reports it.
        for (int i = 0; i < 120 && panel->IsAnimating(); ++i)
            engine->Step();
        ASSERT_FALSE(panel->IsAnimating());
    }
    // Through every page to the end of the fade-out.
    void ReadToTheEnd() {
        // A page takes at most two taps, one to complete the text and one to go on, so two_pages
        // needs up to four; ten is only a bound. The half second afterwards lets the fade-out
        // finish.
        for (int taps = 0; taps < 10 && panel->CurrentDialog(); ++taps)
            TapAnywhere();
        Seconds(0.5f);
    }
    std::string Playing() const { return panel->CurrentDialog() ? panel->CurrentDialog()->Id : ""; }

    DialogPanelController* panel = nullptr;
};

TEST_F(DialogPanelControllerTest, TheTextTypesOutATapShowsItWholeAndTheNextTurnsThePage) {
    EXPECT_FALSE(panel->Container->ActiveSelf()) << "closed at first";
    panel->PlayDialog("two_pages");
    EXPECT_TRUE(panel->IsActive());
    engine->Step(3);
    TapAnywhere();
    EXPECT_EQ(panel->VisibleCharacterCount(), 0) << "a tap during the slide-in is ignored";
    Opened();

    Seconds(0.5f);
    int typed = panel->VisibleCharacterCount();
    EXPECT_GT(typed, 5);
    EXPECT_FALSE(panel->IsPageWhole());
    EXPECT_EQ(panel->Description->maxVisibleCharacters, typed);

    TapAnywhere();
    EXPECT_TRUE(panel->IsPageWhole()) << "the tap shows the rest of the page";
    EXPECT_EQ(panel->PageIndex(), 0);
    TapAnywhere();
    EXPECT_EQ(panel->PageIndex(), 1);
    EXPECT_LT(panel->VisibleCharacterCount(), 3) << "the new page types from the start";
    EXPECT_EQ(panel->Description->text, "During combat it turns power into soldiers.");

    // The first of these completes page two, the second ends the dialog.
    TapAnywhere();
    TapAnywhere();
    EXPECT_EQ(panel->CurrentDialog(), nullptr);
    EXPECT_TRUE(panel->IsActive()) << "still fading out";
    Seconds(0.5f);
    EXPECT_FALSE(panel->IsActive());
    EXPECT_FALSE(panel->Container->ActiveSelf());
}

TEST_F(DialogPanelControllerTest, RequestsThatCannotPlayAreDroppedNotQueued) {
    panel->PlayDialog("");
    panel->PlayDialog("no_such_dialog");
    EXPECT_FALSE(panel->IsActive());
    bool told = false;
    for (const auto& entry : engine::Log::Captured())
        told = told || entry.message.find("no_such_dialog") != std::string::npos;
    EXPECT_TRUE(told) << "an unknown id is logged";

    panel->PlayDialog("two_pages");
    Opened();
    panel->PlayDialog("once");
    EXPECT_EQ(Playing(), "two_pages");
    ReadToTheEnd();
    EXPECT_FALSE(panel->IsActive());
    // A queued request would start once the panel is free, so it gets two more seconds to show up.
    Seconds(2);
    EXPECT_EQ(Playing(), "") << "the refused dialog does not come later";
}

// Closed at once while its text is still typing: nothing of it is left to type or to animate, and
// the next dialog starts from its first page.
TEST_F(DialogPanelControllerTest, ADialogClosedWhileTypingLeavesThePanelReady) {
    panel->PlayDialog("two_pages");
    Opened();
    Seconds(0.2f);
    ASSERT_FALSE(panel->IsPageWhole());
    panel->Close(false);
    EXPECT_FALSE(panel->IsActive());
    EXPECT_FALSE(panel->Container->ActiveSelf());
    engine->Step(30);
    EXPECT_FALSE(panel->IsActive());

    // Taken while the panel is closed, so this is the container's resting place, which the checks
    // below compare against.
    engine::Vec3 home = panel->DialogContainer->GetTransform().LocalPosition();
    panel->PlayDialog("once");
    EXPECT_EQ(Playing(), "once");
    EXPECT_EQ(panel->PageIndex(), 0);
    EXPECT_EQ(panel->VisibleCharacterCount(), 0);

    engine->Step(10); // halfway in
    ASSERT_NE(panel->DialogContainer->GetTransform().LocalPosition(), home);
    panel->Close(false);
    EXPECT_EQ(panel->DialogContainer->GetTransform().LocalPosition(), home) << "back in its place";
    // Far more steps than the rest of the slide would need, so an animation still running would
    // have moved the container.
    engine->Step(60);
    EXPECT_EQ(panel->DialogContainer->GetTransform().LocalPosition(), home) << "and no slide goes on";
}

TEST_F(DialogPanelControllerTest, ADialogMarkedOnceIsNotPlayedAgainAndOnlyAKeptOneReachesTheSaveFile) {
    for (const char* id : {"once", "kept"}) {
        SCOPED_TRACE(id);
        panel->PlayDialog(id);
        Opened();
        ReadToTheEnd();
        // Both kinds are refused within the run; they differ only in what the save text holds,
        // checked below.
        panel->PlayDialog(id);
        EXPECT_FALSE(panel->IsActive()) << "completed";
    }
    panel->PlayDialog("two_pages");
    Opened();
    ReadToTheEnd();
    panel->PlayDialog("two_pages");
    EXPECT_TRUE(panel->IsActive()) << "not marked: plays every time";

    std::string saved = Database::Instance().SaveText();
    EXPECT_NE(saved.find("completed_dialog_kept"), std::string::npos);
    EXPECT_EQ(saved.find("completed_dialog_once"), std::string::npos) << "kept for the run only";
}

TEST_F(DialogPanelControllerTest, EntriesSharingAnIdAreDrawnInTurn) {
    DialogDataManager dialogs;
    dialogs.DialogDatas = {{"same", false, false, {Page("a")}}, {"same", false, false, {Page("b")}}};
    std::set<std::string> drawn;
    // A set drops repeats and order, so this asks only that both entries turn up within forty
    // draws.
    for (int i = 0; i < 40; ++i)
        drawn.insert(dialogs.GetDialog("same")->Texts[0].Description);
    EXPECT_EQ(drawn, (std::set<std::string>{"a", "b"}));
    EXPECT_EQ(dialogs.GetDialog("other"), nullptr);
}

} // namespace
} // namespace tf::testing
