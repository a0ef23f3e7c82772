#include "app/MenuSceneBuilder.h"

#include "app/BootSceneBuilder.h"
#include "app/CombatSceneBuilder.h"
#include "app/LeaguePanels.h"
#include "app/SceneRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/audio/BackgroundAudio.h"
#include "framework/boot/Main.h"
#include "framework/data/DataLoader.h"
#include "framework/ui/PanelLayouts.h"
#include "framework/ui/UIArt.h"
#include "framework/ui/UIBuilder.h"
#include "game/arena/ArenaController.h"
#include "game/art/Art.h"
#include "game/art/Palette.h"
#include "game/leagues/LeaderboardConfig.h"
#include "game/leagues/LeaderboardController.h"

#include <fmt/format.h>

#include <algorithm>

namespace tf::app {

using engine::Color;
using engine::Transform;
using engine::Vec2;

namespace {

constexpr Color kCardRim = Color::Hex(0x4B5873);
constexpr Color kPill = Color::Hex(0x141821, 0.75f);
constexpr Color kTrack = Color::Hex(0x1E2430);

void Title(Transform& canvas) {
    auto* gear = UIBuilder::Image("Gear", canvas, {0.5f, 1}, {360, 360}, {0, -170},
                                  Color::White().WithAlpha(0.35f), Art::Get("gear_ticker"));
    gear->preserveAspect = true;
    gear->raycastTarget = false;
    auto* title = UIBuilder::Label("Title", canvas, {0.5f, 1}, {1000, 170}, {0, -265}, "Tickforge", 140,
                                   Palette::kGold);
    title->bold = true;
}

// The pill at the top left, a twin of the wallet's at the top right: the league's icon and the
// player's score; it opens the league table.
void LeaguePill(Transform& canvas) {
    Vec2 size{300, 100};
    auto* pill = UIBuilder::Image("LeaguePill", canvas, {0, 1}, size, {30, -40}, Color::White(),
                                  UIArt::Rounded(size, 50, kPill, Color::White().WithAlpha(0.8f), 4));
    auto& leagues = LeaderboardController::Instance();
    const LeagueData* league = LeaderboardConfig::Get().GetLeagueData(leagues.CurrentLeaderboard().LeagueId);
    auto* icon = UIBuilder::Image("Icon", pill->GetTransform(), {0, 0.5f}, {86, 86}, {10, 0}, Color::White(),
                                  league ? Art::Get(league->Icon) : nullptr);
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    auto* score = UIBuilder::Label("ScoreText", pill->GetTransform(), {1, 0.5f}, {190, 90}, {-20, 0},
                                   std::to_string(leagues.CurrentLeaderboard().GetPlayerScore()), 52);
    score->bold = true;
    score->alignment = engine::TextAlignment::Right;
    auto* button = pill->GetGameObject().AddComponent<engine::Button>();
    button->onClick.Add([] {
        if (auto* table = LeaderboardContainer::Instance()) table->Display();
    });
}

// The current arena: its icon, number and name, and the wins it takes.
void ArenaCard(Transform& canvas) {
    const ArenaController& progress = ArenaController::Instance();
    ArenaData arena = progress.GetArena(progress.ArenaIndex());
    Vec2 size{880, 760};
    auto* card = UIBuilder::Image("ArenaPanel", canvas, {0.5f, 0.5f}, size, {0, -20}, Color::White(),
                                  UIArt::Rounded(size, 56, Palette::kBackgroundTop, kCardRim, 6));
    Transform& at = card->GetTransform();
    auto* icon =
        UIBuilder::Image("Icon", at, {0.5f, 1}, {260, 260}, {0, -50}, Color::White(), Art::Get("icon_arena"));
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    UIBuilder::Label("IndexLabel", at, {0.5f, 1}, {800, 100}, {0, -330},
                     fmt::format("Arena {0}", arena.Index + 1), 80)
        ->bold = true;
    UIBuilder::Label("NameLabel", at, {0.5f, 1}, {800, 80}, {0, -440}, arena.Name(), 58, Palette::kGold);

    int wins = std::min(progress.ArenaWins(), arena.Wins);
    Vec2 bar{640, 56};
    auto* track = UIBuilder::Image("Progress", at, {0.5f, 0}, bar, {0, 120}, Color::White(),
                                   UIArt::Rounded(bar, bar.y / 2, kTrack, kCardRim, 3));
    track->raycastTarget = false;
    auto* fill =
        UIBuilder::Image("Fill", track->GetTransform(), {0.5f, 0.5f}, bar - Vec2{12, 12}, {}, Color::White(),
                         UIArt::Rounded(bar - Vec2{12, 12}, bar.y / 2 - 6, Palette::kGain));
    fill->type = engine::ImageType::Filled;
    fill->fillAmount = arena.Wins > 0 ? static_cast<float>(wins) / static_cast<float>(arena.Wins) : 1;
    fill->raycastTarget = false;
    UIBuilder::Label("ProgressLabel", at, {0.5f, 0}, {640, 70}, {0, 40},
                     fmt::format("{0} / {1}", progress.ArenaWins(), arena.Wins), 48);
}

// Opens the search for an opponent, which opens the match; a second press finds the button switched off.
void BattleButton(Transform& canvas) {
    auto* button = UIBuilder::Button(kBattleButton, canvas, {0.5f, 0}, {640, 220}, {0, 250},
                                     DataLoader::Instance().GetLocalized("UI.Battle"), Palette::kPlayer);
    engine::Ref<engine::Button> self(button);
    button->onClick.Add([self] {
        MatchStartScreen* search = MatchStartScreen::Instance();
        if (!self || !search) return;
        self->interactable = false;
        search->Display();
    });
}

} // namespace

void RegisterMenuScene(engine::SceneManager& scenes) {
    SceneRegistry::RegisterScene(scenes, kMenuScene, BuildMenuScene);
}

void BuildMenuScene() {
    BuildBackdrop();
    engine::GameObject::Create("BackgroundAudio")->AddComponent<BackgroundAudio>()->SFX = "menu_music";
    engine::Canvas* canvas = UIBuilder::RootCanvas();
    Transform& at = canvas->GetTransform();
    Title(at);
    ArenaCard(at);
    LeaguePill(at);
    PanelLayouts::BuildWalletHUD(*canvas, Art::Get("icon_soft_currency"));
    BattleButton(at);
    // Its open button goes to the bottom corner: the league score holds the top one.
    SettingsPanel* settings = PanelLayouts::BuildSettingsPanel(*canvas);
    engine::RectTransform::Of(settings->SettingsHUDButton->GetGameObject())
        ->Place({0, 0}, {260, 100}, {30, 40});
    // The panels over everything else, the promotion over the table.
    LeaguePanels::BuildMatchStartScreen(*canvas, kCombatScene);
    LeaguePanels::BuildLeaderboard(*canvas);
    LeaguePanels::BuildLeagueOverlay(*canvas);
    PanelLayouts::BuildLoadingScreen();
    engine::GameObject::Create("Main")->AddComponent<Main>()->LevelId = kMenuScene;
}

} // namespace tf::app
