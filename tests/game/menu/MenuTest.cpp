/*
 * Tests the menu from the player's side: a test prepares the save through PlayerData, the database
 * or ArenaController, loads the scene, taps buttons through the input queue and reads labels,
 * flags and the wallet back. The fixture registers data, config, services and scenes first, and
 * OpenMenu has to run before a panel's Instance() is used. Two tests restart at the end to show
 * that a change reached the stored save. Unit levels and arena indexes count from 0 in the data
 * and from 1 on screen.
 */
#include "app/CombatSceneBuilder.h"
#include "app/GameServices.h"
#include "app/MenuSceneBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/save/PlayerData.h"
#include "framework/save/SaveFixture.h"
#include "framework/ui/GamePanelController.h"
#include "framework/ui/SettingsPanel.h"
#include "framework/ui/UIBuilder.h"
#include "framework/ui/YesNoPanel.h"
#include "framework/visuals/Icons.h"
#include "game/arena/ArenaController.h"
#include "game/arena/ArenaPanel.h"
#include "game/arena/NewArenaOverlay.h"
#include "game/config/GameConfig.h"
#include "game/config/GameData.h"
#include "game/leagues/LeaderboardContainer.h"
#include "game/menu/NavBarButtonUnits.h"
#include "game/menu/NavBarController.h"
#include "game/menu/UnitCard.h"
#include "game/menu/UnitInfoPanel.h"
#include "game/menu/UnitListPanel.h"

#include <string>

namespace tf {
namespace {

// The menu scene as the game builds it, on the shipped sheets (the soldier's first upgrade costs 100,
// then 50 more a level; the archer's 120; the berserker's 150, unlocked after 2 wins), with arenas
// of 3, 5 and 8 wins. Input is taps in view pixels.
class MenuTest : public SaveFixture {
protected:
    // The resource path is set before the base SetUp runs, and everything after that call works on
    // the engine, so the order matters. The thresholds replace the configured ones, which fixes
    // the arithmetic of the arena tests: 3 wins finish arena 0, the next 5 finish arena 1.
    void SetUp() override {
        resources = TICKFORGE_TEST_RESOURCES;
        SaveFixture::SetUp();
        GameData::Register();
        GameConfig::Get().ArenaThresholds = {3, 5, 8};
        app::InstallGameServices(*engine);
        app::RegisterMenuScene(*engine);
        // An empty combat scene is enough here: the name can be loaded, but no match is built.
        engine->scenes.Register(app::kCombatScene, [] {});
    }
    // Loads the scene afresh on every call, so pointers taken from an earlier menu must be fetched
    // again. The 0.7 seconds let the opening settle before a test taps or reads anything.
    void OpenMenu() {
        engine->scenes.LoadScene(app::kMenuScene);
        Seconds(0.7f);
    }
    // Converts seconds to steps at 60 a second; adding 0.5 before the cast rounds to the nearest
    // step, so 0.6 gives 36 even if the float product falls slightly short.
    void Seconds(float s) { engine->Step(static_cast<int>(s * 60 + 0.5f)); }
    // Taps the centre of the button's rectangle through the input queue instead of calling its
    // handler. Press and release go into separate steps so that the engine handles them one after
    // the other.
    void Press(const engine::Component& button) {
        engine::Vec2 at = button.GetComponent<engine::RectTransform>()->WorldRect().Center();
        engine->input.QueuePress(at);
        engine->Step();
        engine->input.QueueRelease(at);
        engine->Step();
    }
    // Dereferences the result of GetButton, which is null for a type without a button, so the tab
    // must exist.
    static NavBarButton& Tab(NavBarButtonType type) { return *NavBarController::Instance()->GetButton(type); }
    static void PressTab(MenuTest& test, NavBarButtonType type) { test.Press(*Tab(type).Button); }
    // Finds a card by its unit's id. An unknown id throws, which gtest reports as a failure of the
    // running test, instead of handing back a bad reference.
    static UnitCard& Card(const std::string& unitId) {
        for (auto& card : UnitListPanel::Instance()->Cards())
            if (card->Unit()->Id == unitId) return *card;
        throw std::runtime_error("no card for " + unitId);
    }
    static const UnitData& Unit(const std::string& id) { return *GameData::Get().GetUnitData(id); }
    // An empty reference counts as not shown, so a true result proves both that the field is wired
    // and that its object is active.
    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object && object->ActiveSelf();
    }
    static bool Shown(const engine::Ref<engine::Button>& button) {
        return button && button->GetGameObject().ActiveSelf();
    }
};

// Compares the open flags of the three panels after each tap, always in the order arenas, units,
// leaderboard.
TEST_F(MenuTest, OneTabAtATimeAndPressingTheSelectedOneDoesNothing) {
    OpenMenu();
    auto* arenas = ArenaPanel::Instance();
    auto* units = UnitListPanel::Instance();
    auto* table = LeaderboardContainer::Instance();
    ASSERT_TRUE(arenas && units && table);
    auto open = [&] { return std::vector<bool>{arenas->IsOpen(), units->IsOpen(), table->IsOpen()}; };
    EXPECT_EQ(open(), (std::vector<bool>{true, false, false})) << "the menu opens on the Combat tab";
    EXPECT_TRUE(Shown(Tab(NavBarButtonType::Combat).SelectedState));
    EXPECT_FALSE(Shown(Tab(NavBarButtonType::Combat).NotSelectedState));

    struct Step {
        NavBarButtonType press;
        std::vector<bool> open;
    };
    // Units and Combat are each pressed twice in a row with the same expected flags: the second
    // tap must neither close the panel nor switch to another.
    for (Step step : {Step{NavBarButtonType::Units, {false, true, false}},
                      Step{NavBarButtonType::Units, {false, true, false}},
                      Step{NavBarButtonType::Leaderboard, {false, false, true}},
                      Step{NavBarButtonType::Combat, {true, false, false}},
                      Step{NavBarButtonType::Combat, {true, false, false}}}) {
        PressTab(*this, step.press);
        EXPECT_EQ(open(), step.open) << "after pressing tab " << static_cast<int>(step.press);
        // Exactly the pressed tab may be selected, and its two state objects must be opposites, so
        // a tab that shows both or neither fails.
        for (auto type : {NavBarButtonType::Combat, NavBarButtonType::Units, NavBarButtonType::Leaderboard}) {
            EXPECT_EQ(Tab(type).IsSelected(), type == step.press);
            EXPECT_EQ(Shown(Tab(type).SelectedState), type == step.press);
            EXPECT_EQ(Shown(Tab(type).NotSelectedState), type != step.press);
        }
    }
    // Relies on the leaderboard button being the last in the list. This stays at the end of the
    // test because Tab() would dereference null for that type from here on.
    NavBarController::Instance()->NavBarButtons.pop_back();
    EXPECT_EQ(NavBarController::Instance()->GetButton(NavBarButtonType::Leaderboard), nullptr);
}

// The wallet holds exactly the soldier's first price, so this also covers the boundary where cost
// equals money: 100 - 100 leaves 0, and the next level costs 100 + 50 = 150.
TEST_F(MenuTest, AnAffordableUpgradeMarksTheTabAndTheCardUntilItIsBought) {
    PlayerData::EarnSC(100);
    OpenMenu();
    NavBarButton& unitsTab = Tab(NavBarButtonType::Units);
    EXPECT_TRUE(Shown(unitsTab.Notification));
    PressTab(*this, NavBarButtonType::Units);
    EXPECT_TRUE(Shown(Card("soldier").NotifContainer));
    EXPECT_FALSE(Shown(Card("archer").NotifContainer)) << "120 is more than the wallet";

    Press(*Card("soldier").Button);
    // Gives the information panel time to open before its button's position is read for the next
    // tap.
    Seconds(0.6f);
    UnitInfoPanel* info = UnitInfoPanel::Instance();
    ASSERT_TRUE(info->IsOpen());
    EXPECT_EQ(info->CostLabel->text, "100");
    ASSERT_TRUE(info->UpgradeButton->interactable);
    Press(*info->UpgradeButton);

    EXPECT_EQ(PlayerData::scWallet(), 0);
    EXPECT_EQ(Unit("soldier").GetLevel(), 1);
    // The tab and the card are read without reopening the menu, so the purchase itself has to
    // refresh them.
    EXPECT_FALSE(Shown(unitsTab.Notification));
    EXPECT_FALSE(Shown(Card("soldier").NotifContainer));
    EXPECT_EQ(Card("soldier").LevelLabel->text, "Lvl 2");
    EXPECT_EQ(info->LevelLabel->text, "Lvl 2");
    EXPECT_EQ(info->CostLabel->text, "150") << "the next price, GetCost(1)";
    EXPECT_TRUE(Shown(info->VFX));

    // Written at once: a run that ends without another save keeps the level and the wallet.
    Restart();
    // Unit() looks the unit up in GameData, so the sheets are registered again after the restart
    // before the level is read.
    GameData::Register();
    EXPECT_EQ(Unit("soldier").GetLevel(), 1);
    EXPECT_EQ(PlayerData::scWallet(), 0);
}

// One coin short of the soldier's price of 100, the closest a wallet can come without paying.
TEST_F(MenuTest, TheWalletRefusesAnUpgradeItCannotPay) {
    PlayerData::EarnSC(99);
    OpenMenu();
    PressTab(*this, NavBarButtonType::Units);
    Press(*Card("soldier").Button);
    Seconds(0.6f);
    UnitInfoPanel* info = UnitInfoPanel::Instance();
    EXPECT_FALSE(info->UpgradeButton->interactable);
    EXPECT_FALSE(Shown(info->UpgradableContainer));
    EXPECT_TRUE(Shown(info->NotEnoughContainer)) << "the player is told why";
    // The tap tries the disabled button, and the direct call goes past it: Upgrade() has to check
    // the wallet itself. Both must leave money and level alone.
    Press(*info->UpgradeButton);
    info->Upgrade();
    EXPECT_EQ(PlayerData::scWallet(), 99);
    EXPECT_EQ(Unit("soldier").GetLevel(), 0);
    // A refused payment takes nothing, not even the part that is there.
    EXPECT_FALSE(PlayerData::SpendSC(100));
    EXPECT_EQ(PlayerData::scWallet(), 99);
}

// The rows give the saved level, one less than the label shows. Costs follow from it: the soldier
// at level 3 asks 100 + 3 * 50 = 250, and the archer at level 2 asks 240. The arrow is part of the
// text for the next level.
TEST_F(MenuTest, TheInformationShowsTheStatsAtTheSavedLevelAndTheNext) {
    struct Case {
        const char* unit;
        int level;
        const char *health, *nextHealth, *damage, *nextDamage, *cost;
    };
    OpenMenu();
    PressTab(*this, NavBarButtonType::Units);
    UnitInfoPanel* info = UnitInfoPanel::Instance();
    for (Case c : {Case{"soldier", 0, "60", "\u2192 64", "13", "\u2192 13", "100"},
                   Case{"soldier", 3, "72", "\u2192 76", "13", "\u2192 13", "250"},
                   Case{"archer", 2, "41", "\u2192 44", "10", "\u2192 10", "240"}}) {
        // Writes the level straight into the save, without a purchase, then closes and redisplays
        // the panel so that its labels are built from the new value.
        Db().SetData<int>(Unit(c.unit).LevelKey(), c.level, true);
        info->Close();
        info->Display(Unit(c.unit));
        info->Refresh();
        EXPECT_EQ(info->LevelLabel->text, "Lvl " + std::to_string(c.level + 1)) << c.unit;
        EXPECT_EQ(info->HealthLabel->text, c.health) << c.unit;
        EXPECT_EQ(info->NextHealthLabel->text, c.nextHealth) << c.unit;
        EXPECT_EQ(info->DamageLabel->text, c.damage) << c.unit;
        EXPECT_EQ(info->NextDamageLabel->text, c.nextDamage) << c.unit;
        EXPECT_EQ(info->CostLabel->text, c.cost) << c.unit;
    }
}

TEST_F(MenuTest, ALockedUnitShowsWhereItUnlocksAndLightsOnlyItsOwnCard) {
    // Only the locked berserker (150) is affordable: the soldier's next level costs 200, the archer's 180.
    Db().SetData<int>(Unit("soldier").LevelKey(), 2, true);
    Db().SetData<int>(Unit("archer").LevelKey(), 1, true);
    // Exactly the berserker's price. The tab's mark ignores locked units while the card's mark
    // does not, so this amount separates the two rules.
    PlayerData::EarnSC(150);
    OpenMenu();
    EXPECT_FALSE(Shown(Tab(NavBarButtonType::Units).Notification));
    PressTab(*this, NavBarButtonType::Units);
    UnitCard& berserker = Card("berserker");
    EXPECT_TRUE(Shown(berserker.LockedContainer));
    EXPECT_TRUE(Shown(berserker.NotifContainer)) << "the card shows affordability, locked or not";
    EXPECT_FALSE(Shown(Card("soldier").LockedContainer));

    // The spearman belongs to arena index 1, which the label shows as Arena 2. The locked and
    // unlocked containers must not appear together.
    Press(*Card("spearman").Button);
    UnitInfoPanel* info = UnitInfoPanel::Instance();
    EXPECT_EQ(info->UnlockLabel->text, "Unlock at Arena 2");
    EXPECT_TRUE(Shown(info->LockedContainer));
    EXPECT_FALSE(Shown(info->UnlockedContainer));
}

// With no wins the browser stands on index 0: the left arrow has nowhere to go, and progress reads
// as wins over threshold, 0 / 3.
TEST_F(MenuTest, TheArenaBrowserOnAFirstStart) {
    OpenMenu();
    ArenaPanel* panel = ArenaPanel::Instance();
    EXPECT_EQ(panel->IndexLabel->text, "Arena 1");
    EXPECT_EQ(panel->ProgressLabel->text, "0 / 3");
    EXPECT_EQ(panel->NameLabel->text, "Training Grounds");
    EXPECT_FALSE(Shown(panel->LeftButton));
    EXPECT_TRUE(Shown(panel->RightButton));
    EXPECT_TRUE(Shown(panel->BattleButton));
    // Icon names carry the index, not the number on the label. The next check makes this one
    // meaningful: if both lookups gave the same sprite, a wrong icon would pass.
    EXPECT_EQ(panel->Icon->sprite, Utils::GetIcon("icon_arena_0"));
    EXPECT_NE(Utils::GetIcon("icon_arena_0"), Utils::GetIcon("icon_arena_1")) << "each arena its own icon";
}

// Five wins are 3 for arena 0 and 2 towards the 5 of arena 1, so the browser opens with one
// finished arena on its left and one future arena on its right.
TEST_F(MenuTest, BrowsingShowsCompletedAndFutureArenas) {
    for (int i = 0; i < 3 + 2; ++i)
        ArenaController::Instance().MarkBattleWon(); // arena 1 with 2 wins
    OpenMenu();
    // Finishing arena 0 makes the menu open the new arena overlay; it is closed here so that the
    // taps below concern the browser.
    NewArenaOverlay::Instance()->Close();
    ArenaPanel* panel = ArenaPanel::Instance();
    // Counts the shown entries of a list; empty references add 0.
    auto visible = [](const auto& objects) {
        int count = 0;
        for (const auto& object : objects)
            count += Shown(object);
        return count;
    };
    EXPECT_EQ(panel->ProgressLabel->text, "2 / 5");
    EXPECT_FLOAT_EQ(panel->Progress->Value(), 0.4f);
    // Delimiters stand between the wins, so there is one fewer than the threshold: 4 for 5 wins, 7
    // for 8.
    EXPECT_EQ(visible(panel->Delimiters), 4);
    // The spearman unlocks here after 2 wins: collected, at 2/5 of the bar.
    ASSERT_EQ(visible(panel->UnlockPoints), 1);
    EXPECT_TRUE(Shown(panel->CollectedPoints[0]));
    EXPECT_FALSE(Shown(panel->NotCollectedPoints[0]));
    // The marker is placed by its anchor as a fraction of the bar: unlock after 2 of 5 wins gives
    // 0.4.
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(*panel->UnlockPoints[0])->anchorMin.x, 0.4f);

    // A finished arena has a full bar without markers or delimiters, and no battle button, since
    // fighting is offered just for the current arena.
    Press(*panel->LeftButton);
    EXPECT_EQ(panel->IndexLabel->text, "Arena 1");
    EXPECT_EQ(panel->ProgressLabel->text, "Arena Completed!");
    EXPECT_FLOAT_EQ(panel->Progress->Value(), 1);
    EXPECT_EQ(visible(panel->UnlockPoints), 0);
    EXPECT_EQ(visible(panel->Delimiters), 0);
    EXPECT_FALSE(Shown(panel->BattleButton));
    EXPECT_FALSE(Shown(panel->LeftButton));

    // Two taps: from index 0 back to the current arena 1, then on to the future arena 2, which
    // shows 0 wins.
    Press(*panel->RightButton);
    Press(*panel->RightButton);
    EXPECT_EQ(panel->IndexLabel->text, "Arena 3");
    EXPECT_EQ(panel->ProgressLabel->text, "0 / 8");
    EXPECT_FALSE(Shown(panel->BattleButton));
    EXPECT_FALSE(Shown(panel->RightButton)) << "the last arena";
    ASSERT_EQ(visible(panel->UnlockPoints), 1) << "the knight";
    EXPECT_TRUE(Shown(panel->NotCollectedPoints[0]));
    EXPECT_EQ(visible(panel->Delimiters), 7);

    // Fewer delimiter objects than the splits: none at all.
    panel->Delimiters.resize(6);
    // Redraws the arena on display, still the third one. It needs 7 delimiters and 6 are left.
    panel->RefreshArena();
    EXPECT_EQ(visible(panel->Delimiters), 0);
}

// Three wins reach the first threshold and raise the unseen flag; opening the menu shows the
// overlay and clears the flag.
TEST_F(MenuTest, ANewArenaIsAnnouncedOnceWithItsIcon) {
    for (int i = 0; i < 3; ++i)
        ArenaController::Instance().MarkBattleWon();
    ASSERT_TRUE(ArenaController::Instance().IsNewArenaUnseen);
    OpenMenu();
    NewArenaOverlay* overlay = NewArenaOverlay::Instance();
    EXPECT_TRUE(overlay->IsOpen());
    EXPECT_EQ(overlay->Icon->sprite, Utils::GetIcon("icon_arena_1"));
    EXPECT_EQ(overlay->NameLabel->text, "Rusty Yard");
    EXPECT_FALSE(ArenaController::Instance().IsNewArenaUnseen);
    // The 0.7 seconds inside OpenMenu have already passed with the overlay still open, so a full
    // ShowTime from here is more than enough for it to close by itself.
    Seconds(NewArenaOverlay::ShowTime);
    EXPECT_FALSE(overlay->IsOpen());

    OpenMenu();
    // Fetched again through Instance(), as the earlier pointer belongs to the scene that was
    // replaced.
    EXPECT_FALSE(NewArenaOverlay::Instance()->IsOpen()) << "seen already";
}

// Gives the save a wallet, a unit level and a win first, so that each of the three has something
// to lose.
TEST_F(MenuTest, TheSettingsResetTheSaveAfterTwoYeses) {
    PlayerData::EarnSC(300);
    Db().SetData<int>(Unit("soldier").LevelKey(), 2, true);
    ArenaController::Instance().MarkBattleWon();
    OpenMenu();
    SettingsPanel* settings = SettingsPanel::Instance();
    YesNoPanel* question = YesNoPanel::Instance();
    ASSERT_TRUE(settings && question);
    Press(*settings->SettingsHUDButton);
    Seconds(0.6f);
    ASSERT_TRUE(settings->IsOpen());
    Press(*settings->DeleteDataButton);
    ASSERT_TRUE(question->IsOpen());
    Press(*question->YesButton);
    // The same panel asks both questions, so it is given one more step after the first Yes before
    // it is checked again.
    engine->Step();
    ASSERT_TRUE(question->IsOpen()) << "the last chance";
    EXPECT_FALSE(engine->QuitRequested());
    Press(*question->YesButton);
    EXPECT_TRUE(engine->QuitRequested());

    // Reads everything back after a restart: the reset must hold in the stored save, not just in
    // the running game.
    Restart();
    GameData::Register();
    EXPECT_EQ(PlayerData::scWallet(), 0);
    EXPECT_EQ(Unit("soldier").GetLevel(), 0);
    EXPECT_EQ(ArenaController::Instance().TotalWins(), 0);
}

} // namespace
} // namespace tf
