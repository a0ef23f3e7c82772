#include "game/hud/MatchInterface.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/core/AutoDestroy.h"
#include "framework/localization/LocalizedLabel.h"
#include "framework/ui/PanelLayouts.h"
#include "framework/ui/UIArt.h"
#include "framework/ui/UIBuilder.h"
#include "game/art/Art.h"
#include "game/art/Palette.h"
#include "game/config/GameConfig.h"
#include "game/hud/CogWallet.h"
#include "game/hud/GearInfoContextUI.h"
#include "game/hud/GearInspector.h"
#include "game/hud/GearMultInfoContextUI.h"
#include "game/hud/PausePanel.h"
#include "game/input/ReadyButtonController.h"
#include "game/leagues/LeaderboardController.h"
#include "game/overlays/MatchOverlays.h"
#include "game/overlays/StarSparkle.h"

#include <algorithm>
#include <string>

namespace tf {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::Transform;
using engine::Vec2;

namespace {

constexpr const char* kGearInfoId = "gear_info";
constexpr const char* kGearMultInfoId = "gear_mult_info";
constexpr const char* kStarVFXId = "star_vfx";

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kTop{0.5f, 1};
constexpr Color kInk = Palette::kOutline;
constexpr Color kDim = Color::Hex(0x0B0E14, 0.55f);

// Canvas units (1080 x 1920).
constexpr float kStarSize = 84;
constexpr float kStarSpacing = 92;
constexpr float kStarsInset = 110; // from the centre line to the nearest star
constexpr Vec2 kTopRowSize{1080, 120};
// Below the player's board, right of the gear holders.
constexpr Vec2 kReadyButtonSize{220, 130};
constexpr Vec2 kReadyButtonOffset{-12, 12};
constexpr Vec2 kTimerBarSize{380, 44};
// Left of the gear holders, across from the ready button.
constexpr Vec2 kCogWalletSize{230, 84};
// Above the pause button, left of the holders.
constexpr Vec2 kCogWalletOffset{16, 140};

// Pictures and labels here only show: the board and the buttons below take the pointer.
Image* Picture(const std::string& name, Transform& parent, Vec2 anchor, Vec2 size, Vec2 at, Color color,
               engine::PicturePtr sprite = nullptr) {
    Image* image = UIBuilder::Image(name, parent, anchor, size, at, color, std::move(sprite));
    image->raycastTarget = false;
    return image;
}

Text* Title(const std::string& name, Transform& parent, Vec2 at, const std::string& text, float size,
            Color color = Color::White()) {
    Text* label = UIBuilder::Label(name, parent, kCentre, {1000, size * 1.4f}, at, text, size, color);
    label->bold = true;
    label->wrap = false;
    return label;
}

// A full-screen overlay; dimmed ones darken the scene behind their title.
GameObject* Overlay(const std::string& name, Transform& parent, bool dimmed) {
    auto* root = UIBuilder::Stretched(name, parent);
    if (dimmed) {
        auto* dim = Picture("Dim", root->GetTransform(), kCentre, {}, {}, kDim);
        dim->GetRectTransform().Stretch();
    }
    root->GetGameObject().SetActive(false);
    return &root->GetGameObject();
}

// A turn banner across the middle of the screen, between the boards, over which the player still acts.
GameObject* TurnBanner(const std::string& name, Transform& parent, const std::string& text, Color side) {
    GameObject* root = Overlay(name, parent, false);
    Vec2 size{620, 130};
    auto* pill = Picture("Banner", root->GetTransform(), kCentre, size, {}, Color::White(),
                         UIArt::Rounded(size, 50, kInk.WithAlpha(0.8f), side, 6));
    Title("Title", pill->GetTransform(), {}, text, 72, side);
    return root;
}

// The catch-up banner of a side: the bonus cogs it opens the round with.
GameObject* ComebackBanner(const std::string& name, Transform& parent, Vec2 at, Color side,
                           std::vector<engine::Ref<Text>>& amounts) {
    Vec2 size{620, 96};
    auto* pill = Picture(name, parent, kCentre, size, at, Color::White(),
                         UIArt::Rounded(size, 40, kInk.WithAlpha(0.8f), side, 4));
    Transform& t = pill->GetTransform();
    Text* caption = UIBuilder::Label("Caption", t, {0, 0.5f}, {360, 60}, {30, 0}, "Catch-up bonus", 38);
    caption->alignment = engine::TextAlignment::Left;
    Picture("Cog", t, {1, 0.5f}, {60, 60}, {-180, 0}, Color::White(), Art::Get("icon_cog"))->preserveAspect =
        true;
    Text* amount = UIBuilder::Label("Amount", t, {1, 0.5f}, {130, 60}, {-20, 0}, "", 44, Palette::kGold);
    amount->bold = true;
    amount->alignment = engine::TextAlignment::Right;
    amounts.emplace_back(amount);
    pill->GetGameObject().SetActive(false);
    return &pill->GetGameObject();
}

// A side's stars from the centre line outwards (direction -1 for the left side); the lit ones are
// returned in order.
std::vector<engine::Ref<GameObject>> Stars(Transform& row, float direction, Color side) {
    std::vector<engine::Ref<GameObject>> lit;
    Vec2 size{kStarSize, kStarSize};
    for (int i = 0; i < GameConfig::Get().Rounds; ++i) {
        float x = direction * (kStarsInset + kStarSpacing * static_cast<float>(i));
        auto* slot = Picture("Star" + std::to_string(i), row, kCentre, size, {x, 0}, Color::White(),
                             UIArt::Disc(kStarSize, Palette::Shade(side, -0.45f), side, 4));
        Transform& t = slot->GetTransform();
        Picture("Empty", t, kCentre, size * 0.8f, {}, Color::Black().WithAlpha(0.45f), Art::Get("icon_star"))
            ->preserveAspect = true;
        Image* star = Picture("Lit", t, kCentre, size * 1.05f, {}, Color::White(), Art::Get("icon_star"));
        star->preserveAspect = true;
        lit.emplace_back(&star->GetGameObject());
    }
    return lit;
}

Text* TurnCounter(const std::string& name, Transform& row, float x, Color side) {
    Text* label = UIBuilder::Label(name, row, kCentre, {180, 64}, {x, 0}, "", 36, side);
    label->bold = true;
    label->wrap = false;
    return label;
}

// Rows placed at an edge carry a picture of their own: the interface lays out only what it draws.
void TopRow(Transform& hud, MatchOverlays& overlays) {
    Image* row = Picture("TopRow", hud, kTop, kTopRowSize, {}, kInk.WithAlpha(0.45f));
    Transform& t = row->GetTransform();
    overlays.PlayerActiveStars = Stars(t, -1, Palette::kPlayer);
    overlays.OpponentActiveStars = Stars(t, 1, Palette::kOpponent);
    float counterX =
        kStarsInset + kStarSpacing * static_cast<float>(GameConfig::Get().Rounds - 1) + kStarSize / 2 + 95;
    overlays.PlayerTurnCount = TurnCounter("PlayerTurnCount", t, -counterX, Palette::kPlayer);
    overlays.OpponentTurnCount = TurnCounter("OpponentTurnCount", t, counterX, Palette::kOpponent);
}

// The name of the opponent the search found, on a tag under the opponent's end of the top row, clear
// of the sudden-death countdown; none when the match was not opened through the search.
void OpponentName(Transform& hud) {
    // Asked only when there is a table: making one would draw names from the match's random numbers.
    if (!LeaderboardController::Exists()) return;
    const auto& found = LeaderboardController::Instance().FoundOpponent;
    if (!found) return;
    Vec2 size{330, 52};
    Image* tag = Picture("OpponentNameTag", hud, {1, 1}, size, {-12, -kTopRowSize.y - 6}, Color::White(),
                         UIArt::Rounded(size, size.y / 2, kInk.WithAlpha(0.6f), Palette::kOpponent, 3));
    // Long names get smaller letters rather than run out of the tag.
    float fontSize = std::min(32.0f, 540.0f / static_cast<float>(std::max<size_t>(found->Name.size(), 1)));
    Text* name = UIBuilder::Label("OpponentName", tag->GetTransform(), kCentre, size - Vec2{20, 0}, {},
                                  found->Name, fontSize, Palette::kOpponent);
    name->bold = true;
    name->wrap = false;
}

void SuddenDeath(Transform& parent, MatchOverlays& overlays) {
    auto* container = UIBuilder::Stretched("SuddenDeathContainer", parent);
    Transform& t = container->GetTransform();
    overlays.SuddenDeathContainer = &container->GetGameObject();

    auto* stripes = UIBuilder::Stretched("SuddenDeathStripes", t);
    for (float edge : {0.0f, 1.0f})
        Picture(edge > 0 ? "Top" : "Bottom", stripes->GetTransform(), {0.5f, edge}, {1080, 40}, {},
                Palette::kWarning.WithAlpha(0.55f));
    overlays.SuddenDeathStripes = &stripes->GetGameObject();

    Image* hud = Picture("SuddenDeathHUD", t, kTop, kTimerBarSize, {0, -kTopRowSize.y - 4}, Color::White(),
                         UIArt::Rounded(kTimerBarSize, 18, kInk.WithAlpha(0.8f), Palette::kWarning, 3));
    Transform& h = hud->GetTransform();
    Image* fill =
        Picture("Fill", h, kCentre, kTimerBarSize - Vec2{12, 12}, {}, Palette::kWarning.WithAlpha(0.8f));
    fill->type = engine::ImageType::Filled;
    overlays.SuddenDeathFillImage = fill;
    Text* timer = Title("Timer", h, {}, "", 34);
    timer->GetRectTransform().SetSize(kTimerBarSize);
    overlays.SuddenDeathTimer = timer;
    overlays.SuddenDeathHUD = &hud->GetGameObject();

    GameObject* announcement = Overlay("SuddenDeathOverlay", t, false);
    Title("Title", announcement->GetTransform(), {0, 60}, "Sudden Death!", 120, Palette::kWarning);
    Title("Hint", announcement->GetTransform(), {0, -50}, "No more units", 48);
    overlays.SuddenDeathOverlay = announcement;
}

MatchInterface ReadyButton(Transform& parent) {
    auto* holder = UIBuilder::Stretched("ReadyButtonController", parent);
    // The button shows and hides itself; its controller stays on to decide when.
    engine::Button* button =
        UIBuilder::Button("ReadyButton", holder->GetTransform(), {1, 0}, kReadyButtonSize, kReadyButtonOffset,
                          "Ready", Palette::kPlayer);
    Transform& b = button->GetTransform();
    if (auto* caption = button->GetComponentInChildren<Text>()) {
        caption->fontSize = 46;
        caption->GetRectTransform().SetAnchoredPosition({0, 18});
    }
    Text* reward = Title("CogReward", b, {14, -34}, "", 32, Palette::kGold);
    reward->GetRectTransform().SetSize({kReadyButtonSize.x - 60, 44});
    // The cogs the turn's end brings, with the cog that says so.
    Picture("Cog", b, kCentre, {36, 36}, {-44, -34}, Color::White(), Art::Get("icon_cog"))->preserveAspect =
        true;
    auto* ready = holder->GetGameObject().AddComponent<ReadyButtonController>();
    ready->Button = button;
    ready->CogRewardLabel = reward;
    return {nullptr, ready, button};
}

// The player's purse: a cog and its count in a pill.
void CogCounter(Transform& hud) {
    // The counter shows and hides its container; the component stays on to decide when.
    auto* root = UIBuilder::Stretched("CogWallet", hud);
    auto* pill = Picture(
        "Container", root->GetTransform(), {0, 0}, kCogWalletSize, kCogWalletOffset, Color::White(),
        UIArt::Rounded(kCogWalletSize, kCogWalletSize.y / 2, kInk.WithAlpha(0.8f), Palette::kBrass, 4));
    Transform& p = pill->GetTransform();
    Picture("Icon", p, {0, 0.5f}, {64, 64}, {12, 0}, Color::White(), Art::Get("icon_cog"))->preserveAspect =
        true;
    Text* amount = UIBuilder::Label("AmountText", p, {1, 0.5f}, {130, 70}, {-18, 0}, "0", 48, Palette::kGold);
    amount->bold = true;
    amount->wrap = false;
    amount->alignment = engine::TextAlignment::Right;
    auto* wallet = root->GetGameObject().AddComponent<CogWallet>();
    wallet->Container = &pill->GetGameObject();
    wallet->AmountText = amount;
}

void Overlays(MatchOverlays& overlays) {
    Transform& t = overlays.GetTransform();
    GameObject* round = Overlay("RoundStartOverlay", t, true);
    overlays.RoundCount = Title("RoundCount", round->GetTransform(), {}, "", 140);
    overlays.RoundStartOverlay = round;

    overlays.PlayerTurnOverlay = TurnBanner("PlayerTurnOverlay", t, "Your Turn", Palette::kPlayer);
    overlays.OpponentTurnOverlay = TurnBanner("OpponentTurnOverlay", t, "Enemy Turn", Palette::kOpponent);
    overlays.PlayerCombackBonusOverlay = ComebackBanner("PlayerCombackBonusOverlay", t, {0, -140},
                                                        Palette::kPlayer, overlays.CombackBonusText);
    overlays.OpponentCombackBonusOverlay = ComebackBanner("OpponentCombackBonusOverlay", t, {0, 140},
                                                          Palette::kOpponent, overlays.CombackBonusText);

    GameObject* combat = Overlay("CombatStartOverlay", t, true);
    Title("Title", combat->GetTransform(), {}, "Fight!", 160, Palette::kGold);
    overlays.CombatStartOverlay = combat;

    GameObject* result = Overlay("RoundCompleteOverlay", t, true);
    overlays.RoundResultText = Title("Title", result->GetTransform(), {}, "", 130);
    overlays.RoundResultText->GetGameObject().AddComponent<LocalizedLabel>();
    overlays.RoundCompleteOverlay = result;
}

// A pill of the gear widgets: a dark rounded back with a label filling it.
engine::RectTransform* Pill(const std::string& name, Transform& parent, Vec2 size, Vec2 at, Color rim) {
    auto* back = Picture(name, parent, kCentre, size, at, Color::White(),
                         UIArt::Rounded(size, size.y / 2, kInk.WithAlpha(0.8f), rim, 3));
    return &back->GetRectTransform();
}

Text* PillText(Transform& pill, Vec2 size, float fontSize) {
    Text* label = UIBuilder::Label("Text", pill, kCentre, size, {}, "", fontSize);
    label->bold = true;
    label->wrap = false;
    return label;
}

GameObject* WidgetRoot(const char* name, Vec2 size, GameObject*& container) {
    auto* root = GameObject::Create(name);
    root->AddComponent<engine::RectTransform>()->sizeDelta = size;
    container = &UIBuilder::Stretched("Container", root->GetTransform())->GetGameObject();
    return root;
}

// Every part fits within a cell's width, in the board view and (scaled with the zoom) in combat, so
// the panels of neighbouring gears never cover each other.
GameObject* MakeGearInfo() {
    GameObject* container = nullptr;
    Vec2 rowSize{150, 48};
    GameObject* root = WidgetRoot(kGearInfoId, rowSize, container);
    Transform& c = container->GetTransform();
    auto* widget = root->AddComponent<GearInfoContextUI>();
    widget->Container = container;
    widget->DontOverlap = true;

    auto* row = UIBuilder::Stretched("RateRow", c);
    Transform& r = row->GetTransform();
    Vec2 badge{44, 44};
    auto* level = Picture("LevelContainer", r, {0, 0.5f}, badge, {}, Color::White(),
                          UIArt::Disc(badge.x, Palette::kBrass, kInk, 3));
    widget->LevelContainer = &level->GetGameObject();
    widget->LevelText = PillText(level->GetTransform(), badge, 28);

    Vec2 rateSize{102, 40};
    auto* rate =
        Pill("SpawnRateContainer", r, rateSize, {rowSize.x / 2 - rateSize.x / 2, 0}, Palette::kBrass);
    widget->SpawnRateContainer = &rate->GetGameObject();
    widget->SpawnRateText = PillText(rate->GetTransform(), rateSize, 26);
    widget->RateRow = &row->GetGameObject();

    Vec2 barSize{140, 40};
    auto* bar = Pill("SpawnPercentageContainer", c, barSize, {}, Palette::kPlayer);
    auto* fill = Picture("Fill", bar->GetTransform(), kCentre, {}, {}, Palette::kPlayer.WithAlpha(0.7f));
    fill->GetRectTransform().Stretch(0, 6, 0, 6);
    auto* slider = bar->GetGameObject().AddComponent<engine::Slider>();
    slider->interactable = false;
    slider->fillRect = &fill->GetRectTransform();
    widget->percSlider = slider;
    widget->SpawnPercentageText = PillText(bar->GetTransform(), barSize, 28);
    widget->SpawnPercentageContainer = &bar->GetGameObject();
    // The board view's row moves out of other panels' way; in combat it is hidden, and the progress
    // bars fit their cells.
    widget->OverlapRectCheck = row;
    return root;
}

GameObject* MakeGearMultInfo() {
    GameObject* container = nullptr;
    Vec2 size{150, 44};
    GameObject* root = WidgetRoot(kGearMultInfoId, size, container);
    auto* widget = root->AddComponent<GearMultInfoContextUI>();
    widget->Container = container;
    // A word, not a bare mark: the multiplier touches no gear.
    auto* warning = Picture("WarningContainer", container->GetTransform(), kCentre, size, {}, Color::White(),
                            UIArt::Rounded(size, size.y / 2, Palette::kWarning, kInk, 3));
    PillText(warning->GetTransform(), size, 26)
        ->GetGameObject()
        .AddComponent<LocalizedLabel>("UI.NotConnected");
    widget->WarningContainer = &warning->GetGameObject();
    return root;
}

GameObject* MakeStarVFX() {
    auto* root = GameObject::Create(kStarVFXId);
    root->AddComponent<engine::RectTransform>()->sizeDelta = {kStarSize, kStarSize};
    auto* sparkle = root->AddComponent<StarSparkle>();
    for (int i = 0; i < 8; ++i)
        sparkle->Sparks.emplace_back(&Picture("Spark", root->GetTransform(), kCentre, {28, 28}, {},
                                              Color::White(), Art::Get("icon_star"))
                                          ->GetGameObject());
    auto* timer = root->AddComponent<AutoDestroy>();
    timer->checkForParticles = false;
    timer->disableInsteadOfDestroy = true;
    timer->destroyAfter = StarSparkle::kTime;
    return root;
}

// A button whose caption follows the language.
engine::Button* LocalizedButton(const std::string& name, Transform& parent, Vec2 anchor, Vec2 size, Vec2 at,
                                const char* key, Color fill) {
    engine::Button* button = UIBuilder::Button(name, parent, anchor, size, at, "", fill);
    if (auto* caption = button->GetComponentInChildren<Text>())
        caption->GetGameObject().AddComponent<LocalizedLabel>(key);
    return button;
}

// The card a tap on a gear opens, over the middle of the screen; it takes no presses.
void InspectCard(Transform& parent) {
    Vec2 size{940, 300};
    // The inspector stays on to hear taps; only its card comes and goes.
    auto* root = UIBuilder::Stretched("GearInspector", parent);
    auto* inspector = root->GetGameObject().AddComponent<GearInspector>();
    auto* card = Picture("Card", root->GetTransform(), kCentre, size, {}, Color::White(),
                         UIArt::Rounded(size, 36, kInk.WithAlpha(0.92f), Palette::kBrass, 4));
    Transform& t = card->GetTransform();
    inspector->Card = &card->GetGameObject();
    inspector->Title =
        UIBuilder::Label("Title", t, {0.5f, 1}, {size.x - 60, 80}, {0, -24}, "", 48, Palette::kGold);
    inspector->Title->bold = true;
    inspector->Description =
        UIBuilder::Label("Description", t, {0.5f, 0}, {size.x - 80, size.y - 120}, {0, 24}, "", 36);
}

PausePanel* PauseMenu(engine::Canvas& canvas) {
    Vec2 size{760, 820};
    PanelLayouts::Frame frame = PanelLayouts::BuildFrame(canvas, "PausePanel", {.size = size});
    auto* panel = frame.root->AddComponent<PausePanel>();
    panel->Container = frame.container;
    Transform& card = *frame.card;
    Text* title =
        UIBuilder::Label("Title", card, {0.5f, 1}, {size.x - 80, 120}, {0, -40}, "", 72, Palette::kGold);
    title->bold = true;
    title->GetGameObject().AddComponent<LocalizedLabel>("UI.Paused");
    Vec2 button{560, 130};
    panel->ResumeButton =
        LocalizedButton("ResumeButton", card, {0.5f, 1}, button, {0, -220}, "UI.Resume", Palette::kPlayer);
    panel->SettingsButton = LocalizedButton("SettingsButton", card, {0.5f, 1}, button, {0, -390},
                                            "UI.Settings", Palette::Shade(Palette::kPlayer, -0.45f));
    panel->LeaveButton = LocalizedButton("LeaveButton", card, {0.5f, 1}, button, {0, -600}, "UI.LeaveMatch",
                                         Palette::kOpponent);
    // Bottom left, across from the ready button; it stays while the panel is closed.
    panel->PauseButton = UIBuilder::Button("PauseButton", frame.root->GetTransform(), {0, 0}, {110, 110},
                                           {16, 16}, "II", Palette::Shade(Palette::kPlayer, -0.45f));
    panel->PauseButton->GetTransform().SetAsFirstSibling();
    return panel;
}

} // namespace

void RegisterMatchInterface(engine::Templates& templates) {
    templates.Register(kGearInfoId, MakeGearInfo);
    templates.Register(kGearMultInfoId, MakeGearMultInfo);
    templates.Register(kStarVFXId, MakeStarVFX);
}

std::vector<ContextUIMap> MatchInterfaceContextEntries() {
    return {{kGearInfoId, kGearInfoId}, {kGearMultInfoId, kGearMultInfoId}};
}

MatchInterface BuildMatchInterface(engine::Canvas& canvas) {
    // The overlays wire themselves up once their fields are set.
    engine::World::Batch batch(engine::Engine::Current().world);
    Transform& root = canvas.GetTransform();
    auto* hud = UIBuilder::Stretched("MatchHUD", root);
    auto* overlaysRoot = UIBuilder::Stretched("MatchOverlays", root);
    auto* overlays = overlaysRoot->GetGameObject().AddComponent<MatchOverlays>();
    TopRow(hud->GetTransform(), *overlays);
    OpponentName(hud->GetTransform());
    MatchInterface built = ReadyButton(hud->GetTransform());
    SuddenDeath(hud->GetTransform(), *overlays);
    CogCounter(hud->GetTransform());
    Overlays(*overlays);
    InspectCard(root);
    built.Pause = PauseMenu(canvas);
    built.Overlays = overlays;
    return built;
}

} // namespace tf
