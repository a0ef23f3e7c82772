/*
 * Builds the object trees of the menu's tabs, cards and navigation bar, and hands the parts that
 * change to the component that runs them. Each public Build method opens a World::Batch first, so
 * the component it adds wakes with its fields filled, not halfway through the building. Tabs start
 * from BuildTab and cards from PanelLayouts::BuildFrame; both give a root for the component and a
 * container for what it shows. Unit cards are not built along with their list: RegisterTemplates
 * has to register their factory under UnitCardId, the name the list panel holds as its prefab.
 */
#include "app/MenuLayouts.h"

#include "app/ScreenParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/ui/PanelLayouts.h"
#include "framework/ui/Pulse.h"
#include "framework/ui/UIArt.h"
#include "framework/ui/UIBuilder.h"
#include "game/arena/ArenaPanel.h"
#include "game/arena/NewArenaOverlay.h"
#include "game/art/Art.h"
#include "game/art/Palette.h"
#include "game/menu/NavBarButtonCombat.h"
#include "game/menu/NavBarButtonLeaderboard.h"
#include "game/menu/NavBarButtonUnits.h"
#include "game/menu/NavBarController.h"
#include "game/menu/UnitCard.h"
#include "game/menu/UnitInfoPanel.h"
#include "game/menu/UnitListPanel.h"
#include "game/overlays/StarSparkle.h"

#include <string>

namespace tf::app {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::Transform;
using engine::Vec2;

namespace {

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kTop{0.5f, 1};
constexpr Vec2 kBottom{0.5f, 0};
constexpr Color kMuted = Color::Hex(0x8E99AD);
constexpr Color kBar = Color::Hex(0x171C26);
// ProgressBar builds this many markers whatever the arena holds, so each of the panel's four
// marker lists ends up with 4 entries.
constexpr int kUnlockMarkers = 4;
constexpr int kDelimiters = 12;
// Shared by the card template and by the width of the list's content, so that a card fills its
// column exactly; both follow a change made here.
constexpr Vec2 kUnitCardSize{1000, 128};
constexpr Vec2 kProgressBarSize{680, 56};

GameObject* Child(const std::string& name, Transform& parent) {
    return &UIBuilder::Stretched(name, parent)->GetGameObject();
}

// A tab: a panel over the space between the title and the navigation bar, without a dimmed screen,
// so the bar stays pressable.
struct Tab {
    // Carries the panel component. It lies above the container in the tree, so switching the
    // container off leaves the component's own object active.
    GameObject* root;
    GameObject* container;
    Transform* area;
};

Tab BuildTab(engine::Canvas& canvas, const char* name) {
    auto* root = UIBuilder::Stretched(name, canvas.GetTransform());
    auto* container = UIBuilder::Stretched("Container", root->GetTransform());
    auto* area = UIBuilder::Stretched("Area", container->GetTransform());
    // Content goes into this inset layer, not into the container itself. On a canvas 1920 high it
    // leaves 1920 - 560 - 200 = 1160 units.
    area->Stretch(0, MenuLayouts::NavBarHeight, 0, MenuLayouts::TabTop);
    return {&root->GetGameObject(), &container->GetGameObject(), &area->GetTransform()};
}

// A unit on the arena's progress bar: its picture on a disc, lit once its battle is won.
void UnlockMarker(ArenaPanel& panel, Transform& bar) {
    Vec2 size{96, 96};
    auto* point = UIBuilder::Element("UnlockPoint", bar, {0, 1}, size, {0, 12});
    // Standing on its bottom centre, the marker clears the bar's top edge by 12, and its x
    // position means the middle of the disc. On the arena card the bar's top is 140 + 56 = 196
    // above the card's bottom, so a marker covers 208 to 304 and stays under the name label, which
    // ends at 326.
    point->pivot = {0.5f, 0};
    Transform& p = point->GetTransform();
    auto* collected = Picture("Collected", p, kCentre, size, {}, Color::White(),
                              UIArt::Disc(size.x, Palette::Shade(Palette::kGain, -0.35f), Palette::kGain, 6));
    auto* icon = Picture("Icon", p, kCentre, size * 0.78f, {}, Color::White());
    // Built after the icon, so this translucent disc lies over it and dims it, while the Collected
    // disc, built first, lies behind it.
    auto* notCollected = Picture("NotCollected", p, kCentre, size, {}, Color::White(),
                                 UIArt::Disc(size.x, Color::Hex(0x141821, 0.55f)));
    // One push to each list per marker keeps the four lists parallel: index i means the same
    // marker in all of them. Leaving one out would pair later icons and discs with the wrong
    // point.
    panel.UnlockPoints.emplace_back(&point->GetGameObject());
    panel.CollectedPoints.emplace_back(&collected->GetGameObject());
    panel.NotCollectedPoints.emplace_back(&notCollected->GetGameObject());
    panel.UnlockIcons.emplace_back(icon);
}

void ProgressBar(ArenaPanel& panel, Transform& card) {
    auto* track = Picture("Progress", card, kBottom, kProgressBarSize, {0, 140}, Color::White(),
                          UIArt::Rounded(kProgressBarSize, kProgressBarSize.y / 2, PanelLayouts::kEntryFill,
                                         PanelLayouts::kCardRim, 3));
    track->preserveAspect = false;
    Transform& t = track->GetTransform();
    auto* fillArea = UIBuilder::Stretched("FillArea", t, 8);
    auto* fill = Picture("Fill", fillArea->GetTransform(), kCentre, {}, {}, Palette::kGain);
    // The fill has to take whatever width the slider gives its rectangle; with the aspect kept,
    // the picture would shrink inside it instead.
    fill->preserveAspect = false;
    fill->GetRectTransform().Stretch();
    auto* slider = track->GetGameObject().AddComponent<engine::Slider>();
    // A gauge, not a control: the player must not be able to drag the progress.
    slider->interactable = false;
    slider->fillRect = &fill->GetRectTransform();
    panel.Progress = slider;

    auto* row = UIBuilder::Stretched("DelimiterRow", t);
    auto* layout = row->GetGameObject().AddComponent<engine::HorizontalLayoutGroup>();
    layout->childAlignment = {0, 0.5f};
    panel.DelimiterRow = layout;
    for (int i = 0; i < kDelimiters; ++i) {
        // No width of its own: the row's padding and spacing put its line on the split.
        auto* delimiter =
            UIBuilder::Element("Delimiter", row->GetTransform(), kCentre, {0, kProgressBarSize.y});
        // The line is 6 wide and 56 - 12 = 44 high. Centred on a parent of no width, it reaches 3
        // units to either side of the split and leaves 6 of the bar free above and below.
        Picture("Line", delimiter->GetTransform(), kCentre, {6, kProgressBarSize.y - 12}, {},
                PanelLayouts::kEntryFill)
            ->preserveAspect = false;
        panel.Delimiters.emplace_back(&delimiter->GetGameObject());
    }
    // The row goes in as one object, which takes all its delimiters with it when switched off. The
    // unlock markers are children of the bar, not of the row, so they are not affected.
    panel.DisableIfCompleted.emplace_back(&row->GetGameObject());
    // All markers start at the same spot, the bar's left end; spreading them along it is left to
    // the panel that receives them. They come after the row and so lie over the delimiters.
    for (int i = 0; i < kUnlockMarkers; ++i)
        UnlockMarker(panel, t);
}

engine::Button* ArrowButton(const char* name, Transform& card, Vec2 anchor, Vec2 at, const char* arrow) {
    auto* button = UIBuilder::Button(name, card, anchor, {120, 170}, at, arrow, Color::Hex(0x3A4456));
    // UIBuilder::Button makes the text itself, so it is looked up afterwards to be enlarged; a
    // button without one stays as built.
    if (auto* label = button->GetComponentInChildren<Text>()) label->fontSize = 90;
    return button;
}

// One card of the unit list: picture, name and level in a row; the lock over it while the unit is
// not available; the mark at its corner while its next level is affordable.
GameObject* MakeUnitCard() {
    // The root gets no parent here. Background, button and card component share this one object,
    // so the whole strip is the button's press area.
    auto* root = GameObject::Create(MenuLayouts::UnitCardId);
    auto* rect = root->AddComponent<engine::RectTransform>();
    rect->sizeDelta = kUnitCardSize;
    auto* back = root->AddComponent<Image>();
    back->sprite = UIArt::Rounded(kUnitCardSize, 36, PanelLayouts::kCardFill, PanelLayouts::kCardRim, 4);
    Transform& t = root->GetTransform();
    auto* card = root->AddComponent<UnitCard>();
    card->Button = root->AddComponent<engine::Button>();
    UIBuilder::WireSounds(*card->Button);
    Vec2 icon{108, 108};
    card->Icon = Picture("Icon", t, {0, 0.5f}, icon, {24, 0}, Color::White());
    card->NameLabel = Caption("NameLabel", t, {0, 0.5f}, {540, 100}, {160, 0}, "", 50, Color::White(), true);
    card->NameLabel->alignment = engine::TextAlignment::Left;
    card->LevelLabel = Caption("LevelLabel", t, {1, 0.5f}, {260, 90}, {-44, 0}, "", 46, Palette::kGold, true);
    card->LevelLabel->alignment = engine::TextAlignment::Right;

    // The order of creation is the order of depth: the lock layer follows the icon and the labels
    // and covers them, and the corner mark follows the layer and stays bright above it.
    GameObject* locked = Child("LockedContainer", t);
    auto* shade = Picture("Shade", locked->GetTransform(), kCentre, {}, {}, Color::White(),
                          UIArt::Rounded(kUnitCardSize, 36, Color::Hex(0x0B0E14, 0.6f)));
    shade->preserveAspect = false;
    shade->GetRectTransform().Stretch();
    // Same size and offset as card->Icon, so the dark picture falls exactly on the coloured one.
    // Move or resize the two together.
    card->InactiveIcon =
        Picture("InactiveIcon", locked->GetTransform(), {0, 0.5f}, icon, {24, 0}, Color::Hex(0x3A4050));
    Vec2 pill{300, 76};
    // The pill spans 676 to 976 of the card's 1000 units, which hides the level label at 696 to
    // 956 behind it.
    auto* lock = Picture("Lock", locked->GetTransform(), {1, 0.5f}, pill, {-24, 0}, Color::White(),
                         UIArt::Rounded(pill, pill.y / 2, Color::Hex(0x141821, 0.9f), kMuted, 3));
    Caption("Text", lock->GetTransform(), kCentre, pill - Vec2{20, 0}, {}, Localized("UI.Locked"), 38, kMuted,
            true);
    card->LockedContainer = locked;

    Vec2 mark{54, 54};
    auto* notif = Picture("NotifContainer", t, {1, 1}, mark, {6, 6}, Color::White(),
                          UIArt::Disc(mark.x, Palette::kWarning, Palette::kOutline, 4));
    Caption("Text", notif->GetTransform(), kCentre, mark, {0, 2}, "!", 40, Color::White(), true);
    card->NotifContainer = &notif->GetGameObject();
    return root;
}

// A line of the information panel: what it is, the value now and the value after the upgrade.
void StatRow(const char* name, Transform& parent, float y, const std::string& caption,
             engine::Ref<Text>& value, engine::Ref<Text>& next) {
    // The two labels are written through the references straight into the panel's fields, so each
    // call needs a pair of its own. Across the row's 780 units the caption takes 0 to 380, the
    // value 380 to 560 and the next value 580 to 780; both numbers are right-aligned, so they line
    // up from row to row.
    auto* row = UIBuilder::Element(name, parent, kTop, {780, 84}, {0, y});
    Transform& r = row->GetTransform();
    Caption("Caption", r, {0, 0.5f}, {380, 84}, {}, caption, 46, kMuted)->alignment =
        engine::TextAlignment::Left;
    value = Caption("Value", r, {1, 0.5f}, {180, 84}, {-220, 0}, "", 50, Color::White(), true);
    value->alignment = engine::TextAlignment::Right;
    next = Caption("Next", r, {1, 0.5f}, {200, 84}, {0, 0}, "", 50, Palette::kGain, true);
    next->alignment = engine::TextAlignment::Right;
}

} // namespace

void MenuLayouts::RegisterTemplates(engine::Templates& templates) {
    // Passes the factory itself; no card is built yet. This has to happen before a unit list asks
    // for the name, and RegisterMenuScene sees to it before the menu scene is built.
    templates.Register(UnitCardId, MakeUnitCard);
}

ArenaPanel* MenuLayouts::BuildArenaPanel(engine::Canvas& canvas) {
    engine::World::Batch batch(engine::Engine::Current().world);
    Tab tab = BuildTab(canvas, "ArenaPanel");
    auto* panel = tab.root->AddComponent<ArenaPanel>();
    panel->PanelHideBanner = false; // a tab of the menu: the banner shows under it
    panel->Container = tab.container;

    Vec2 size{900, 780};
    auto* card = Picture("Card", *tab.area, kTop, size, {0, -10}, Color::White(),
                         UIArt::Rounded(size, 56, Palette::kBackgroundTop, PanelLayouts::kCardRim, 6));
    Transform& c = card->GetTransform();
    // The picture, index and name hang from the card's top, while the gauge and its label stand on
    // its bottom, so a change of the card's height opens or closes the gap between the two groups.
    panel->Icon = Picture("Icon", c, kTop, {250, 250}, {0, -36}, Color::White());
    panel->LeftButton = ArrowButton("LeftButton", c, {0, 1}, {24, -76}, "<");
    panel->RightButton = ArrowButton("RightButton", c, {1, 1}, {-24, -76}, ">");
    panel->IndexLabel = Caption("IndexLabel", c, kTop, {820, 96}, {0, -286}, "", 76, Color::White(), true);
    panel->NameLabel = Caption("NameLabel", c, kTop, {820, 80}, {0, -374}, "", 54, Palette::kGold);
    ProgressBar(*panel, c);
    // Fits under the gauge: the label covers 60 to 130 above the card's bottom, and the bar begins
    // at 140.
    panel->ProgressLabel = Caption("ProgressLabel", c, kBottom, {820, 70}, {0, 60}, "", 48);

    // The object's name must stay equal to kBattleButton. BuildMenuScene finds the button by it to
    // lift it above the banner, and quietly skips that step when nothing is found.
    panel->BattleButton = UIBuilder::Button("BattleButton", *tab.area, kBottom, {640, 190}, {0, 50},
                                            Localized("UI.Battle"), Palette::kPlayer);
    panel->BattleButton->GetGameObject().AddComponent<Pulse>(); // what to press
    return panel;
}

NewArenaOverlay* MenuLayouts::BuildNewArenaOverlay(engine::Canvas& canvas) {
    engine::World::Batch batch(engine::Engine::Current().world);
    Vec2 size{880, 760};
    PanelLayouts::Frame frame = PanelLayouts::BuildFrame(canvas, "NewArenaOverlay", {.size = size});
    Caption("Title", *frame.card, kTop, {800, 200}, {0, -40}, Localized("UI.NewArena"), 70, Palette::kGold,
            true);
    auto* overlay = frame.root->AddComponent<NewArenaOverlay>();
    overlay->Container = frame.container;
    // Lowered by 22 to clear the title: the title ends 240 below the card's top, and the picture
    // begins at 380 + 22 - 150 = 252.
    overlay->Icon = Picture("Icon", *frame.card, kCentre, {300, 300}, {0, -22}, Color::White());
    overlay->NameLabel =
        Caption("NameLabel", *frame.card, kBottom, {800, 90}, {0, 50}, "", 60, Color::White(), true);
    return overlay;
}

UnitListPanel* MenuLayouts::BuildUnitListPanel(engine::Canvas& canvas) {
    engine::World::Batch batch(engine::Engine::Current().world);
    Tab tab = BuildTab(canvas, "UnitListPanel");
    // The scroll view sits on the area and moves the content inside it. The content starts with no
    // height, and the fitting layout grows it with its cards. Cards repeat every 128 + 12 = 140
    // units, so 8 of them take 8 * 140 - 12 = 1108 and still fit an area of 1160.
    auto* scroll = tab.area->GetGameObject().AddComponent<engine::ScrollView>();
    auto* content = UIBuilder::Element("LayoutContainer", *tab.area, kTop, {kUnitCardSize.x, 0}, {0, -10});
    auto* layout = content->GetGameObject().AddComponent<engine::VerticalLayoutGroup>();
    layout->spacing = 12;
    layout->fitToChildren = true;
    layout->childAlignment = {0.5f, 1};
    scroll->content = content;
    auto* panel = tab.root->AddComponent<UnitListPanel>();
    panel->PanelHideBanner = false; // a tab of the menu: the banner shows under it
    panel->Container = tab.container;
    // A template name, not an object, so it means something only once RegisterTemplates has run.
    panel->UnitCardPrefab = UnitCardId;
    panel->LayoutContainer = content;
    return panel;
}

UnitInfoPanel* MenuLayouts::BuildUnitInfoPanel(engine::Canvas& canvas) {
    engine::World::Batch batch(engine::Engine::Current().world);
    Vec2 size{940, 1460};
    PanelLayouts::Frame frame =
        PanelLayouts::BuildFrame(canvas, "UnitInfoPanel", {.size = size, .dim = 0.8f});
    // Two groups share the card's 1460 units. From the top, the name, level, picture, description
    // and two stat rows end at 884; from the bottom, the close button, the shortage note and the
    // upgrade button reach 420, which is 1040 from the top. The 156 units between them are what a
    // further row can use.
    Transform& c = *frame.card;
    auto* panel = frame.root->AddComponent<UnitInfoPanel>();
    panel->Container = frame.container;
    panel->NameLabel = Caption("NameLabel", c, kTop, {860, 100}, {0, -36}, "", 72, Palette::kGold, true);
    panel->LevelLabel = Caption("LevelLabel", c, kTop, {600, 70}, {0, -138}, "", 48, Color::White(), true);
    panel->Icon = Picture("Icon", c, kTop, {270, 270}, {0, -222}, Color::White());

    // Covers the same rectangle as the icon and comes after it, so the sparks show in front. Their
    // radius of 230 goes well past the picture's half width of 135.
    auto* vfx = UIBuilder::Element("VFX", c, kTop, {270, 270}, {0, -222});
    auto* sparkle = vfx->GetGameObject().AddComponent<StarSparkle>();
    sparkle->Radius = 230;
    for (int i = 0; i < 10; ++i)
        sparkle->Sparks.emplace_back(&Picture("Spark", vfx->GetTransform(), kCentre, {44, 44}, {},
                                              Color::White(), Art::Get("icon_star"))
                                          ->GetGameObject());
    panel->VFX = &vfx->GetGameObject();

    panel->DescriptionLabel = Caption("DescriptionLabel", c, kTop, {840, 180}, {0, -510}, "", 42);
    StatRow("HealthRow", c, -710, Localized("UI.Health"), panel->HealthLabel, panel->NextHealthLabel);
    StatRow("DamageRow", c, -800, Localized("UI.Damage"), panel->DamageLabel, panel->NextDamageLabel);

    // This layer and LockedContainer take the same place: the upgrade button and the lock's pill
    // both stand 250 above the card's bottom and are 170 high. Both leave here active, so the
    // panel has to hide one of them.
    GameObject* unlocked = Child("UnlockedContainer", c);
    Transform& u = unlocked->GetTransform();
    Vec2 button{600, 170};
    panel->UpgradeButton = UIBuilder::Button("UpgradeButton", u, kBottom, button, {0, 250},
                                             Localized("UI.Upgrade"), Palette::kGain);
    Transform& b = panel->UpgradeButton->GetTransform();
    // Fetched before the cost and the plus sign are added below, so the first text found is the
    // button's own. Moved to the top, it ends 98 down the button's 170 units and leaves 72 for the
    // coin, whose upper edge is at 22 + 50 = 72.
    if (auto* label = panel->UpgradeButton->GetComponentInChildren<Text>()) {
        label->fontSize = 56;
        label->GetRectTransform().Place(kTop, {button.x - 30, 90}, {0, -8});
    }
    Picture("Coin", b, kBottom, {50, 50}, {-72, 22}, Color::White(), Art::Get("icon_soft_currency"));
    panel->CostLabel = Caption("CostLabel", b, kBottom, {200, 60}, {60, 18}, "", 46, Color::White(), true);
    // Left-aligned so that the number starts next to the coin however long it is: the coin ends 47
    // left of the button's centre and the label begins 40 left of it.
    panel->CostLabel->alignment = engine::TextAlignment::Left;
    panel->CostLabel->wrap = false;
    Vec2 arrow{64, 64};
    auto* upgradable = Picture("UpgradableContainer", b, {1, 1}, arrow, {10, 10}, Color::White(),
                               UIArt::Disc(arrow.x, Palette::kGold, Palette::kOutline, 4));
    Caption("Text", upgradable->GetTransform(), kCentre, arrow, {0, 2}, "+", 50, Palette::kOutline, true);
    panel->UpgradableContainer = &upgradable->GetGameObject();
    // The caption's own object serves as the container, so hiding it hides the text without a
    // wrapper.
    panel->NotEnoughContainer = &Caption("NotEnoughContainer", u, kBottom, {820, 64}, {0, 180},
                                         Localized("UI.NotEnoughSC"), 42, Palette::kWarning, true)
                                     ->GetGameObject();
    panel->UnlockedContainer = unlocked;

    GameObject* locked = Child("LockedContainer", c);
    Transform& l = locked->GetTransform();
    Vec2 pill{760, 170};
    auto* back = Picture("Back", l, kBottom, pill, {0, 250}, Color::White(),
                         UIArt::Rounded(pill, 50, Color::Hex(0x141821, 0.9f), kMuted, 4));
    Transform& k = back->GetTransform();
    Caption("Locked", k, kTop, {700, 70}, {0, -14}, Localized("UI.Locked"), 44, kMuted, true);
    panel->UnlockLabel = Caption("UnlockLabel", k, kBottom, {700, 80}, {0, 14}, "", 52, Palette::kGold, true);
    panel->LockedContainer = locked;

    // A child of the card and of neither state layer, so the panel can be closed whether the unit
    // is locked or not.
    panel->CloseButton = UIBuilder::Button("CloseButton", c, kBottom, {380, 130}, {0, 40},
                                           Localized("UI.Close"), Color::Hex(0x5B6B86));
    return panel;
}

namespace {

// Kind has to offer Type, Button, the two state fields and Notification. It is returned as its own
// type, so the caller can still set what is particular to it, as BuildNavBar does with the
// leaderboard's Panel.
template <class Kind>
Kind* NavButton(Transform& bar, NavBarButtonType type, float x, const std::string& caption,
                engine::PicturePtr icon) {
    Vec2 size{360, MenuLayouts::NavBarHeight};
    // A clear image gives the button its press area, a third of the 1080-wide bar. The object is
    // named after the localised caption, so its name changes with the language: tell the buttons
    // apart by Type, not by name.
    auto* hit = UIBuilder::Image(caption, bar, kBottom, size, {x, 0}, Color::Clear());
    Transform& h = hit->GetTransform();
    auto* kind = hit->GetGameObject().AddComponent<Kind>();
    kind->Type = type;
    kind->Button = hit->GetGameObject().AddComponent<engine::Button>();
    UIBuilder::WireSounds(*kind->Button);

    // The two states are full layers stacked on each other, each with its own icon and caption, so
    // changing the selection means switching two objects and restyling nothing. Both are active
    // when this returns.
    GameObject* off = Child("NotSelectedState", h);
    Picture("Icon", off->GetTransform(), kCentre, {92, 92}, {0, 26}, Color::White().WithAlpha(0.55f), icon);
    Caption("Caption", off->GetTransform(), kBottom, {340, 60}, {0, 14}, caption, 38, kMuted);
    kind->NotSelectedState = off;

    GameObject* on = Child("SelectedState", h);
    Vec2 back = size - Vec2{16, 12};
    Picture("Back", on->GetTransform(), kCentre, back, {}, Color::White(),
            UIArt::Rounded(back, 40, Color::Hex(0x2A3242), Palette::kPlayer, 5))
        ->preserveAspect = false;
    Picture("Icon", on->GetTransform(), kCentre, {112, 112}, {0, 28}, Color::White(), icon);
    Caption("Caption", on->GetTransform(), kBottom, {340, 60}, {0, 14}, caption, 40, Color::White(), true);
    kind->SelectedState = on;

    Vec2 mark{54, 54};
    // A child of the button, not of a state layer, so it can show in either state. Its centre at
    // 62, 70 puts it on the upper right corner of the selected icon, which lies at 56, 84.
    auto* notif = Picture("Notification", h, kCentre, mark, {62, 70}, Color::White(),
                          UIArt::Disc(mark.x, Palette::kWarning, Palette::kOutline, 4));
    Caption("Text", notif->GetTransform(), kCentre, mark, {0, 2}, "!", 40, Color::White(), true);
    kind->Notification = &notif->GetGameObject();
    return kind;
}

} // namespace

// The leaderboard panel is passed in because it has to exist before the bar; BuildMenuScene builds
// the table first and hands it over.
NavBarController* MenuLayouts::BuildNavBar(engine::Canvas& canvas, engine::Component* leaderboardPanel) {
    engine::World::Batch batch(engine::Engine::Current().world);
    auto* bar = UIBuilder::Image("NavBar", canvas.GetTransform(), kBottom, {1080, NavBarHeight}, {}, kBar);
    Transform& t = bar->GetTransform();
    Picture("Edge", t, kTop, {1080, 4}, {}, PanelLayouts::kCardRim)->preserveAspect = false;
    auto* controller = bar->GetGameObject().AddComponent<NavBarController>();
    controller->DefaultSelected = NavBarButtonType::Combat;
    // Button centres at -360, 0 and 360 with a width of 360 fill the bar from edge to edge, so a
    // fourth button would need new widths and positions for all of them.
    controller->NavBarButtons.emplace_back(NavButton<NavBarButtonCombat>(
        t, NavBarButtonType::Combat, -360, Localized("UI.CombatTab"), Art::Get("icon_arena")));
    controller->NavBarButtons.emplace_back(NavButton<NavBarButtonUnits>(
        t, NavBarButtonType::Units, 0, Localized("UI.Units"), Art::Get("unit_icon_soldier")));
    auto* leaderboard = NavButton<NavBarButtonLeaderboard>(
        t, NavBarButtonType::Leaderboard, 360, Localized("UI.Leaderboard"), Art::Get("icon_star"));
    leaderboard->Panel = leaderboardPanel;
    controller->NavBarButtons.emplace_back(leaderboard);
    return controller;
}

} // namespace tf::app
