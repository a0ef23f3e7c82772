/*
 * Builds the victory and defeat screens and adds them to the combat scene from outside, through a
 * listener on scene loading. Install registers the reward templates and that listener;
 * AddToCombatScene then makes a canvas, builds both screens on it and stores them in
 * MatchOverlays. BuildScreen lays out what the two share, and each caller adds its own fields.
 * Rewards are named by template id, so the templates have to be registered before a screen creates
 * one.
 */
#include "app/ResultScreens.h"

#include "app/CombatSceneBuilder.h"
#include "app/LeaguePanels.h"
#include "app/ScreenParts.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/boot/Main.h"
#include "framework/ui/PanelLayouts.h"
#include "framework/ui/UIArt.h"
#include "framework/ui/UIBuilder.h"
#include "game/art/Art.h"
#include "game/art/Palette.h"
#include "game/config/GameConfig.h"
#include "game/overlays/MatchOverlays.h"
#include "game/results/DefeatScreen.h"
#include "game/results/VictoryScreen.h"

#include <string>
#include <vector>

namespace tf::app {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;

namespace {

constexpr Vec2 kCard{920, 1320};
constexpr Vec2 kEntry{720, 150};
constexpr Vec2 kUnitEntry{720, 220};
constexpr float kStarSize = 110;
constexpr float kDimAlpha = 0.75f;
constexpr Color kCardFill = Palette::kBackgroundTop;
constexpr Color kUnlit = Color::Hex(0x3A4456);

// A rounded strip with an icon on the left and its text beside it.
struct EntryParts {
    GameObject* root;
    engine::Text* text;
};
// Common base of the three reward templates; each factory adds its own component to the root and
// gives it the text. A null picture is allowed, as the unit reward passes one and keeps the image
// to be filled later.
EntryParts Strip(const char* name, Vec2 size, engine::PicturePtr picture, float textSize, Color textColor) {
    auto* strip = GameObject::Create(name);
    auto* rect = strip->AddComponent<engine::RectTransform>();
    rect->Place({0.5f, 1}, size);
    auto* backing = strip->AddComponent<engine::Image>();
    backing->sprite = UIArt::Rounded(size, 36, PanelLayouts::kEntryFill, PanelLayouts::kCardRim, 4);
    backing->raycastTarget = false;
    // The layout follows the strip's height. At 720 x 150 the icon is 120 wide from x 24 to 144,
    // the text begins at 120 + 54 = 174, 30 after it, and gets 720 - 174 - 24 = 522. At 720 x 220
    // the icon is 190 and the text gets 452.
    float iconSize = size.y - 30;
    Picture("Icon", strip->GetTransform(), {0, 0.5f}, {iconSize, iconSize}, {24, 0}, Color::White(),
            std::move(picture));
    float textLeft = iconSize + 54;
    auto* text = Caption("AmountText", strip->GetTransform(), {0, 0.5f}, {size.x - textLeft - 24, size.y},
                         {textLeft, 0}, "", textSize, textColor, true);
    text->alignment = engine::TextAlignment::Left;
    return {strip, text};
}

GameObject* MakeSCReward() {
    EntryParts parts = Strip("SCReward", kEntry, Art::Get("icon_soft_currency"), 72, Palette::kGold);
    parts.root->AddComponent<SCRewardComponent>()->AmountText = parts.text;
    return parts.root;
}

// The league score, with the star the league table writes beside every score.
GameObject* MakeTrophyReward() {
    EntryParts parts = Strip("TrophyReward", kEntry, Art::Get("icon_star"), 72, Color::White());
    parts.root->AddComponent<TrophyRewardComponent>()->AmountText = parts.text;
    return parts.root;
}

GameObject* MakeUnitReward() {
    EntryParts parts = Strip("UnitReward", kUnitEntry, nullptr, 48, Color::White());
    parts.text->bold = false;
    auto* reward = parts.root->AddComponent<UnitRewardComponent>();
    // Strip does not return its picture, so it is found by name. The name must match the one Strip
    // uses, because the result is dereferenced directly.
    reward->Image = parts.root->GetTransform().Find("Icon")->GetGameObject().GetComponent<engine::Image>();
    reward->OneLiner = parts.text;
    return parts.root;
}

// One row of round stars, the lit ones over their unlit places; the lit ones in order.
std::vector<engine::Ref<GameObject>> Stars(const char* name, Transform& parent, Vec2 at, Color lit) {
    // The row is as wide as the configured number of rounds needs. With 3 rounds it is 330 wide,
    // and centred 230 from the middle it spans 65 to 395, just clear of the 60 that the "VS"
    // caption takes on each side.
    int rounds = GameConfig::Get().Rounds;
    float width = static_cast<float>(rounds) * kStarSize;
    auto* row = UIBuilder::Element(name, parent, {0.5f, 1}, {width, kStarSize}, at);
    std::vector<engine::Ref<GameObject>> stars;
    for (int i = 0; i < rounds; ++i) {
        Vec2 place{static_cast<float>(i) * kStarSize, 0};
        auto* slot = Picture("Slot", row->GetTransform(), {0, 0.5f}, {kStarSize, kStarSize}, place, kUnlit,
                             Art::Get("icon_star"));
        auto* star = Picture("Star", slot->GetTransform(), {0.5f, 0.5f}, {kStarSize, kStarSize}, {}, lit,
                             Art::Get("icon_star"));
        // Each lit star starts hidden above its slot. Only the lit ones are returned, from left to
        // right, so showing the first n marks n rounds won.
        star->GetGameObject().SetActive(false);
        stars.emplace_back(&star->GetGameObject());
    }
    return stars;
}

// What both screens are made of: the panel root over the canvas, its container with the dimmed
// screen and the card, the title, the details block with the stars of both sides and the rewards,
// and Continue.
template <class Screen>
struct Built {
    Screen* screen;
    // Returned beside the screen because the two classes name this field differently,
    // VictoryDetails and DefeatDetails, so the shared code cannot set it.
    GameObject* details;
};

// Build inside a World::Batch, so that the screen wakes with its fields set.
template <class Screen>
Built<Screen> BuildScreen(engine::Canvas& canvas, const char* name, const char* titleKey, Color titleColor) {
    PanelLayouts::Frame frame = PanelLayouts::BuildFrame(
        canvas, name, {.size = kCard, .offset = {0, 40}, .radius = 56, .fill = kCardFill, .dim = kDimAlpha});
    Transform& cardAt = *frame.card;
    Caption("Title", cardAt, {0.5f, 1}, {kCard.x - 80, 150}, {0, -50}, Localized(titleKey), 104, titleColor,
            true);

    auto* details = UIBuilder::Stretched("Details", cardAt);
    Transform& detailsAt = details->GetTransform();
    Caption("You", detailsAt, {0.5f, 1}, {300, 60}, {-210, -230}, "YOU", 44, Palette::kPlayer, true);
    Caption("Versus", detailsAt, {0.5f, 1}, {120, 110}, {0, -290}, "VS", 56, Color::White(), true);
    auto* screen = frame.root->AddComponent<Screen>();
    screen->PlayerActiveStars = Stars("PlayerStars", detailsAt, {-230, -290}, Palette::kPlayer);
    screen->OpponentActiveStars = Stars("OpponentStars", detailsAt, {230, -290}, Palette::kOpponent);
    // Holds one reward of each kind: 150 + 24 + 150 + 24 + 220 = 568 of its 600 units. It ends
    // 1060 below the card's top, and Continue begins at 1110.
    auto* rewards = UIBuilder::Element("Rewards", detailsAt, {0.5f, 1}, {kEntry.x, 600}, {0, -460});
    auto* list = rewards->GetGameObject().AddComponent<engine::VerticalLayoutGroup>();
    list->spacing = 24;
    list->childAlignment = {0.5f, 1};
    screen->RewardParent = &rewards->GetGameObject();
    // The details start hidden, stars and rewards included, until the screen reveals them. The
    // title and Continue are children of the card itself and do not depend on this.
    details->GetGameObject().SetActive(false);

    screen->Container = frame.container;
    screen->ContinueButton = UIBuilder::Button("ContinueButton", cardAt, {0.5f, 0}, {520, 150}, {0, 60},
                                               Localized("UI.Continue"), Palette::kGain);
    screen->SCRewardComponentPrefab = ResultScreens::SCRewardId;
    screen->TrophyRewardComponentPrefab = ResultScreens::TrophyRewardId;
    return {screen, &details->GetGameObject()};
}

} // namespace

void ResultScreens::Install(engine::Engine& engine) {
    RegisterTemplates(engine.templates);
    // Runs after every scene load and picks the combat scene by name. The listener keeps a
    // reference to the engine, which therefore has to outlive it.
    engine.scenes.onSceneLoaded.Add([&engine](int index) {
        if (engine.scenes.NameOf(index) == kCombatScene) AddToCombatScene();
    });
}

void ResultScreens::RegisterTemplates(engine::Templates& templates) {
    templates.Register(SCRewardId, MakeSCReward);
    templates.Register(TrophyRewardId, MakeTrophyReward);
    templates.Register(UnitRewardId, MakeUnitReward);
    LeaguePanels::RegisterTemplates(templates); // the table after Continue
}

VictoryScreen* ResultScreens::BuildVictoryScreen(engine::Canvas& canvas) {
    engine::World::Batch batch(engine::Engine::Current().world);
    auto built = BuildScreen<VictoryScreen>(canvas, "VictoryScreen", "UI.Victory", Palette::kGold);
    built.screen->VictoryDetails = built.details;
    // Set for victory alone; the defeat screen gets no unit reward.
    built.screen->UnitRewardPrefab = UnitRewardId;
    return built.screen;
}

DefeatScreen* ResultScreens::BuildDefeatScreen(engine::Canvas& canvas) {
    engine::World::Batch batch(engine::Engine::Current().world);
    auto built = BuildScreen<DefeatScreen>(canvas, "DefeatScreen", "UI.Defeat", Palette::kOpponent);
    built.screen->DefeatDetails = built.details;
    return built.screen;
}

void ResultScreens::AddToCombatScene() {
    MatchOverlays* overlays = MatchOverlays::Instance();
    // Without MatchOverlays there is nothing to attach to, and if either screen is already set the
    // scene is left as it is, so a second call adds no second canvas.
    if (!overlays || overlays->VictoryScreen || overlays->DefeatScreen) return;
    auto& world = engine::Engine::Current().world;
    engine::World::Batch batch(world);
    // Main, the loading screen, the event system and the wallet are each created only if the scene
    // lacks them, so this works in a scene that has all, some or none of them.
    if (!world.FindObjectOfType<Main>(true))
        GameObject::Create("Main")->AddComponent<Main>()->LevelId = kCombatScene;
    if (!LoadingScreen::Instance()) PanelLayouts::BuildLoadingScreen();
    if (!world.FindObjectOfType<engine::EventSystem>(true))
        GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    auto* object = GameObject::Create("ResultCanvas");
    auto* canvas = object->AddComponent<engine::Canvas>();
    canvas->sortingOrder = CanvasOrder;
    // Stored before the batch closes, so the overlays hold both screens by the time the new
    // objects wake.
    overlays->VictoryScreen = BuildVictoryScreen(*canvas);
    overlays->DefeatScreen = BuildDefeatScreen(*canvas);
    // Built after the screens on the same canvas, so the table and the league overlay come up in
    // front of them.
    LeaguePanels::BuildLeaderboard(*canvas);
    LeaguePanels::BuildLeagueOverlay(*canvas);
    // In front of the screens' dimmed backdrop, where the coins paid are seen to arrive.
    if (!WalletHUD::Instance()) PanelLayouts::BuildWalletHUD(*canvas, Art::Get("icon_soft_currency"));
}

} // namespace tf::app
