#include "app/MenuSceneBuilder.h"

#include "app/BootSceneBuilder.h"
#include "app/CombatSceneBuilder.h"
#include "app/LeaguePanels.h"
#include "app/MenuLayouts.h"
#include "app/MenuPicture.h"
#include "app/SceneRegistry.h"
#include "app/ScreenParts.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/ads/BannerController.h"
#include "framework/ads/BannerVerticalOffset.h"
#include "framework/ads/RVConfirmationPanel.h"
#include "framework/audio/BackgroundAudio.h"
#include "framework/boot/Main.h"
#include "framework/dialog/DialogLayouts.h"
#include "framework/ui/PanelLayouts.h"
#include "framework/ui/Pulse.h"
#include "framework/ui/UIArt.h"
#include "framework/ui/UIBuilder.h"
#include "game/art/Art.h"
#include "game/art/Palette.h"
#include "game/leagues/LeaderboardConfig.h"
#include "game/leagues/LeaderboardController.h"
#include "game/menu/NavBarController.h"
#include "game/tutorial/TutorialMenuController.h"

namespace tf::app {

using engine::Color;
using engine::Transform;
using engine::Vec2;

namespace {

constexpr Color kPill = Color::Hex(0x141821, 0.75f);
constexpr int kIdleFrameRate = 4;

void Title(Transform& canvas) {
    auto* gear = Picture("Gear", canvas, {0.5f, 1}, {360, 360}, {0, -170}, Color::White().WithAlpha(0.35f),
                         Art::Get("gear_ticker"));
    gear->GetGameObject().AddComponent<StepTurn>(); // the logo ticks like the board's gear
    Caption("Title", canvas, {0.5f, 1}, {1000, 170}, {0, -265}, "Tickforge", 140, Palette::kGold, true);
}

// The pill at the top left, a twin of the wallet's at the top right: the league's icon and the
// player's score; it opens the league table.
void LeaguePill(Transform& canvas) {
    Vec2 size{300, 100};
    auto* pill = UIBuilder::Image("LeaguePill", canvas, {0, 1}, size, {30, -40}, Color::White(),
                                  UIArt::Rounded(size, 50, kPill, Color::White().WithAlpha(0.8f), 4));
    auto& leagues = LeaderboardController::Instance();
    const LeagueData* league = LeaderboardConfig::Get().GetLeagueData(leagues.CurrentLeaderboard().LeagueId);
    Picture("Icon", pill->GetTransform(), {0, 0.5f}, {86, 86}, {10, 0}, Color::White(),
            league ? Art::Get(league->Icon) : nullptr);
    auto* score =
        Caption("ScoreText", pill->GetTransform(), {1, 0.5f}, {190, 90}, {-20, 0},
                std::to_string(leagues.CurrentLeaderboard().GetPlayerScore()), 52, Color::White(), true);
    score->alignment = engine::TextAlignment::Right;
    auto* button = pill->GetGameObject().AddComponent<engine::Button>();
    button->onClick.Add([] {
        if (auto* table = LeaderboardContainer::Instance()) table->Display();
    });
}

// The settings open from a gear button left of the wallet.
void Settings(engine::Canvas& canvas, const PanelCaptions& captions) {
    SettingsPanel* settings = PanelLayouts::BuildSettingsPanel(canvas, captions);
    engine::Button* open = settings->SettingsHUDButton.Get();
    Vec2 size{100, 100};
    open->GetComponent<engine::RectTransform>()->Place({1, 1}, size, {-350, -40});
    open->GetComponent<engine::Image>()->sprite =
        UIArt::Rounded(size, 50, kPill, Color::White().WithAlpha(0.8f), 4);
    if (auto* caption = open->GetComponentInChildren<engine::Text>())
        caption->GetGameObject().SetActive(false);
    Picture("Icon", open->GetTransform(), {0.5f, 0.5f}, {76, 76}, {}, Color::White(),
            Art::Get("gear_ticker"));
}

// The panel the menu opens for a picture, for the running engine.
struct Opening {
    std::string panel;
};

std::string& OpeningPanel() {
    return engine::Engine::Current().Owned<Opening>().panel;
}

} // namespace

void RegisterMenuScene(engine::Engine& engine) {
    MenuLayouts::RegisterTemplates(engine.templates);
    LeaguePanels::RegisterTemplates(engine.templates);
    SceneRegistry::RegisterScene(engine.scenes, kMenuScene, BuildMenuScene);
}

void SetOpeningPanel(std::string panel) {
    OpeningPanel() = std::move(panel);
}

void BuildMenuScene() {
    BuildBackdrop();
    engine::GameObject::Create("BackgroundAudio")->AddComponent<BackgroundAudio>()->SFX = "menu_music";
    // Left alone, the menu needs few frames: its gear and button move on, slower.
    engine::Time::SetIdleFrameRate(kIdleFrameRate);
    engine::Canvas* canvas = UIBuilder::RootCanvas();
    Transform& at = canvas->GetTransform();
    Title(at);
    MenuLayouts::BuildArenaPanel(*canvas);
    MenuLayouts::BuildUnitListPanel(*canvas);
    LeaderboardContainer* table = LeaguePanels::BuildLeaderboard(*canvas);
    NavBarController* bar = MenuLayouts::BuildNavBar(*canvas, table);
    // The banner comes up under the bar and the button just above it.
    bar->GetGameObject().AddComponent<BannerVerticalOffset>();
    if (engine::GameObject* battle = engine::Engine::Current().world.Find(kBattleButton))
        battle->AddComponent<BannerVerticalOffset>();
    // The table's own Close goes back to the arena, so no tab stays lit over an empty screen.
    table->CloseButton->onClick.Add(bar, [bar] { bar->SetSelection(NavBarButtonType::Combat, true); });
    LeaguePill(at);
    PanelLayouts::BuildWalletHUD(*canvas, Art::Get("icon_soft_currency"));
    PanelCaptions captions = LocalizedCaptions();
    Settings(*canvas, captions);
    MenuLayouts::BuildUnitInfoPanel(*canvas);
    MenuLayouts::BuildNewArenaOverlay(*canvas);
    PanelLayouts::BuildYesNoPanel(*canvas, captions);
    RVConfirmationPanel::Build(*canvas);
    PanelLayouts::BuildConfirmationPanel(*canvas, captions);
    DialogLayouts::BuildDialogPanel(*canvas);
    engine::GameObject::Create("TutorialMenuController")->AddComponent<TutorialMenuController>();
    // The search and the promotion over everything else.
    LeaguePanels::BuildMatchStartScreen(*canvas, kCombatScene);
    LeaguePanels::BuildLeagueOverlay(*canvas);
    PanelLayouts::BuildLoadingScreen();
    if (!OpeningPanel().empty())
        engine::GameObject::Create("MenuPicture")->AddComponent<MenuPicture>()->Panel = OpeningPanel();
    engine::GameObject::Create("BannerController")->AddComponent<BannerController>();
    engine::GameObject::Create("Main")->AddComponent<Main>()->LevelId = kMenuScene;
}

} // namespace tf::app
