#include "app/MenuSceneBuilder.h"
#include "engine/time/Time.h"
#include "framework/ui/Pulse.h"

#include "app/BootSceneBuilder.h"
#include "app/CombatSceneBuilder.h"
#include "app/SceneRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/audio/BackgroundAudio.h"
#include "framework/boot/Main.h"
#include "framework/camera/InputUtils.h"
#include "framework/data/DataLoader.h"
#include "framework/ui/LoadingScreen.h"
#include "framework/ui/PanelLayouts.h"
#include "framework/ui/UIArt.h"
#include "framework/ui/UIBuilder.h"
#include "game/arena/ArenaController.h"
#include "game/art/Art.h"
#include "game/art/Palette.h"
#include "game/results/LeagueScore.h"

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
constexpr float kFadeTime = 0.4f;
constexpr float kFadeDelay = 2;
constexpr int kIdleFrameRate = 4;

void Title(Transform& canvas) {
    auto* gear = UIBuilder::Image("Gear", canvas, {0.5f, 1}, {360, 360}, {0, -170},
                                  Color::White().WithAlpha(0.35f), Art::Get("gear_ticker"));
    gear->preserveAspect = true;
    gear->raycastTarget = false;
    gear->GetGameObject().AddComponent<StepTurn>(); // the logo ticks like the board's gear
    auto* title = UIBuilder::Label("Title", canvas, {0.5f, 1}, {1000, 170}, {0, -265}, "Tickforge", 140,
                                   Palette::kGold);
    title->bold = true;
}

// The pill at the top left, a twin of the wallet's at the top right.
void LeagueScorePill(Transform& canvas) {
    Vec2 size{300, 100};
    auto* pill = UIBuilder::Image("LeagueScore", canvas, {0, 1}, size, {30, -40}, Color::White(),
                                  UIArt::Rounded(size, 50, kPill, Color::White().WithAlpha(0.8f), 4));
    pill->raycastTarget = false;
    auto* icon = UIBuilder::Image("Icon", pill->GetTransform(), {0, 0.5f}, {76, 76}, {14, 0}, Color::White(),
                                  Art::Get("icon_arena"));
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    auto* score = UIBuilder::Label("ScoreText", pill->GetTransform(), {1, 0.5f}, {190, 90}, {-20, 0},
                                   std::to_string(LeagueScore::Get()), 52);
    score->bold = true;
    score->alignment = engine::TextAlignment::Right;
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

// Covers the screen and opens a match; a second press finds the button switched off.
void BattleButton(Transform& canvas) {
    auto* button = UIBuilder::Button(kBattleButton, canvas, {0.5f, 0}, {640, 220}, {0, 250},
                                     DataLoader::Instance().GetLocalized("UI.Battle"), Palette::kPlayer);
    button->GetGameObject().AddComponent<Pulse>(); // what to press
    engine::Ref<engine::Button> self(button);
    button->onClick.Add([self] {
        if (!self) return;
        self->interactable = false;
        Utils::SetInputState(false);
        auto load = [] {
            Utils::SetInputState(true);
            engine::Engine::Current().scenes.LoadScene(kCombatScene);
        };
        if (LoadingScreen* cover = LoadingScreen::Instance())
            cover->Fade(true, load, kFadeTime, kFadeDelay);
        else
            load();
    });
}

} // namespace

void RegisterMenuScene(engine::SceneManager& scenes) {
    SceneRegistry::RegisterScene(scenes, kMenuScene, BuildMenuScene);
}

void BuildMenuScene() {
    BuildBackdrop();
    engine::GameObject::Create("BackgroundAudio")->AddComponent<BackgroundAudio>()->SFX = "menu_music";
    // Left alone, the menu needs few frames: its gear and button move on, slower.
    engine::Time::SetIdleFrameRate(kIdleFrameRate);
    engine::Canvas* canvas = UIBuilder::RootCanvas();
    Transform& at = canvas->GetTransform();
    Title(at);
    ArenaCard(at);
    LeagueScorePill(at);
    PanelLayouts::BuildWalletHUD(*canvas, Art::Get("icon_soft_currency"));
    BattleButton(at);
    // Its open button goes to the bottom corner: the league score holds the top one.
    SettingsPanel* settings = PanelLayouts::BuildSettingsPanel(*canvas);
    engine::RectTransform::Of(settings->SettingsHUDButton->GetGameObject())
        ->Place({0, 0}, {260, 100}, {30, 40});
    PanelLayouts::BuildLoadingScreen();
    engine::GameObject::Create("Main")->AddComponent<Main>()->LevelId = kMenuScene;
}

} // namespace tf::app
