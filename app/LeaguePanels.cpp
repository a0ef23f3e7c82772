/*
 * Lays out the league table, the promotion overlay and the opponent search in code. The three
 * Build functions share a pattern: open a world batch, take a frame with a card from PanelLayouts,
 * add the panel's component to the frame's root, then place elements on the card and store
 * pointers to them in the component's fields. Texts and icons that depend on a player or league
 * start empty and are reached through those fields. Table rows are not built with the table: it
 * gets the id of a row template, which RegisterTemplates has to have registered by the time rows
 * are made.
 */
#include "app/LeaguePanels.h"

#include "app/ScreenParts.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/ui/PanelLayouts.h"
#include "framework/ui/UIArt.h"
#include "framework/ui/UIBuilder.h"
#include "game/art/Art.h"
#include "game/art/Palette.h"
#include "game/leagues/LeaderboardCard.h"
#include "game/leagues/Rank.h"

#include <string>

namespace tf::app {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;

namespace {

// Clear of the menu's pills above and its navigation bar below.
constexpr Vec2 kTableCard{960, 1500};
// Rows are 20 narrower than the viewport, and one row with its spacing takes 116 + 12 = 128, so
// about seven and a half rows show at once.
constexpr Vec2 kView{880, 960};
constexpr Vec2 kRow{860, 116};
constexpr float kRowSpacing = 12;
constexpr Color kPlayerRowFill = Color::Hex(0x1F5E5A);
constexpr Color kMuted = Color::Hex(0xA9B4C2);

// Builds one row as two nested objects: the outer one holds the row's place in the list and the
// LeaderboardCard, while everything visible hangs under the inner "Container", which can therefore
// move without disturbing the list layout.
GameObject* MakeCard() {
    auto* row = GameObject::Create("LeaderboardCard");
    auto* slot = row->AddComponent<engine::RectTransform>();
    slot->Place({0.5f, 1}, kRow);
    slot->pivot = {0.5f, 0.5f}; // the block's home is the row's own position, where it drops back to
    auto* card = row->AddComponent<LeaderboardCard>();
    auto* block = UIBuilder::Element("Container", row->GetTransform(), {0.5f, 0.5f}, kRow);
    Transform& at = block->GetTransform();
    auto* base =
        UIBuilder::Image("BaseBacking", at, {0.5f, 0.5f}, kRow, {}, Color::White(),
                         UIArt::Rounded(kRow, 30, PanelLayouts::kEntryFill, PanelLayouts::kCardRim, 3));
    auto* player = UIBuilder::Image("PlayerBacking", at, {0.5f, 0.5f}, kRow, {}, Color::White(),
                                    UIArt::Rounded(kRow, 30, kPlayerRowFill, Palette::kGold, 5));
    // The backings cover the whole row, so they are kept out of pointer hit tests to leave the
    // viewport with the ScrollView reachable behind them.
    base->raycastTarget = player->raycastTarget = false;
    card->Container = &block->GetGameObject();
    card->BaseBacking = &base->GetGameObject();
    card->PlayerBacking = &player->GetGameObject();
    // Columns are measured from the row's edges: the rank takes 24 to 194 from the left and the
    // name starts at 200. On the right the star takes 24 to 80 and the score ends at 90, next to
    // it.
    card->RankText = Caption("RankText", at, {0, 0.5f}, {170, kRow.y}, {24, 0}, "", 46, kMuted, true);
    card->RankText->alignment = engine::TextAlignment::Left;
    card->NameText =
        Caption("NameText", at, {0, 0.5f}, {460, kRow.y}, {200, 0}, "", 46, Color::White(), true);
    card->NameText->alignment = engine::TextAlignment::Left;
    // The row has a fixed height, so a long name has to stay on one line.
    card->NameText->wrap = false;
    card->ScoreText =
        Caption("ScoreText", at, {1, 0.5f}, {150, kRow.y}, {-90, 0}, "", 50, Palette::kGold, true);
    card->ScoreText->alignment = engine::TextAlignment::Right;
    Picture("TrophyIcon", at, {1, 0.5f}, {56, 56}, {-24, 0})->sprite = Art::Get("icon_star");
    return row;
}

// The league's icon and name above a panel's content.
struct Header {
    engine::Image* icon;
    engine::Text* name;
};
// Places the name 182 below the icon's top, which is the icon's height of 180 and a gap of 2. With
// top at -24 the name ends 296 below the card's top edge, clear of the table's viewport at 352.
Header LeagueHeader(Transform& card, float top) {
    Header header{Picture("LeagueIcon", card, {0.5f, 1}, {180, 180}, {0, top}), nullptr};
    header.name =
        Caption("LeagueName", card, {0.5f, 1}, {860, 90}, {0, top - 182}, "", 60, Palette::kGold, true);
    return header;
}

// One side of the search: the name, the league's icon and name, and the score.
struct Side {
    engine::Text* name;
    engine::Image* icon;
    engine::Text* league;
    engine::Text* score;
};
// Builds a column of 400 by 620 centred on x, y in the parent, and hands back the parts the screen
// has to fill. Measured from the column's top, the disc ends at 300, the name takes 320 to 400,
// the league 405 to 465 and the score 480 to 560. The tint colours both the disc's rim and the
// name.
Side SideColumn(const char* name, Transform& parent, float x, float y, Color tint) {
    auto* column = UIBuilder::Element(name, parent, {0.5f, 0.5f}, {400, 620}, {x, y});
    Transform& at = column->GetTransform();
    auto* disc = UIBuilder::Image("Backing", at, {0.5f, 1}, {300, 300}, {0, 0}, Color::White(),
                                  UIArt::Disc(300, Palette::kBackgroundBottom, tint, 8));
    disc->raycastTarget = false;
    Side side{};
    side.icon = Picture("LeagueIcon", disc->GetTransform(), {0.5f, 0.5f}, {220, 220}, {0, 6});
    side.name = Caption("NameText", at, {0.5f, 1}, {400, 80}, {0, -320}, "", 54, tint, true);
    side.name->wrap = false;
    side.league = UIBuilder::Label("LeagueNameText", at, {0.5f, 1}, {400, 60}, {0, -405}, "", 40, kMuted);
    auto* score = UIBuilder::Element("Score", at, {0.5f, 1}, {400, 80}, {0, -480});
    Picture("TrophyIcon", score->GetTransform(), {0.5f, 0.5f}, {60, 60}, {-40, 0})->sprite =
        Art::Get("icon_star");
    side.score = Caption("ScoreText", score->GetTransform(), {0.5f, 0.5f}, {200, 80}, {110, 0}, "", 56,
                         Palette::kGold, true);
    // Left alignment keeps the number beside the star however many digits it has: the star ends 10
    // left of the centre and the text box starts 10 right of it.
    side.score->alignment = engine::TextAlignment::Left;
    return side;
}

} // namespace

void LeaguePanels::RegisterTemplates(engine::Templates& templates) {
    templates.Register(CardId, MakeCard);
}

LeaderboardContainer* LeaguePanels::BuildLeaderboard(engine::Canvas& canvas) {
    // The batch lasts until the function returns, so the component's fields are set before it
    // initialises. Closing it earlier would let the panel start with null pointers.
    engine::World::Batch batch(engine::Engine::Current().world);
    auto frame = PanelLayouts::BuildFrame(canvas, "LeaderboardContainer",
                                          {.size = kTableCard, .offset = {0, 30}, .radius = 56, .dim = 0.8f});
    Transform& card = *frame.card;
    auto* panel = frame.root->AddComponent<LeaderboardContainer>();
    panel->PanelHideBanner = false; // a tab of the menu: the banner shows under it
    panel->Container = frame.container;
    Header header = LeagueHeader(card, -24);
    panel->LeagueIcon = header.icon;
    panel->LeagueName = header.name;

    // The viewport ends 352 + 960 = 1312 below the card's top, and the close button begins at 1500
    // - 170 = 1330, which leaves a gap of 18.
    auto* view = UIBuilder::Image("Viewport", card, {0.5f, 1}, kView, {0, -352}, Color::White(),
                                  UIArt::Rounded(kView, 36, Color::Hex(0x141821, 0.6f)));
    // Cuts off the rows that scroll past the viewport's edges.
    view->GetGameObject().AddComponent<engine::RectMask>();
    auto* content = UIBuilder::Element("Content", view->GetTransform(), {0.5f, 1}, {kRow.x, kView.y}, {0, 0});
    auto* list = content->GetGameObject().AddComponent<engine::VerticalLayoutGroup>();
    list->spacing = kRowSpacing;
    list->padding = {0, 0, kRowSpacing, kRowSpacing};
    list->childAlignment = {0.5f, 1};
    // The content has to grow with its rows for the list to scroll. Seven rows need 7 * 116 + 6 *
    // 12 + 24 = 908 and fit in the 960 of the viewport; eight need 1036 and do not.
    list->fitToChildren = true;
    auto* scroll = view->GetGameObject().AddComponent<engine::ScrollView>();
    scroll->content = content;
    panel->LeaderboardCardParent = content;
    panel->LeaderboardCardPrefab = CardId;
    panel->CloseButton = UIBuilder::Button("CloseButton", card, {0.5f, 0}, {460, 130}, {0, 40},
                                           Localized("UI.Close"), Palette::kPlayer);
    return panel;
}

LeaderboardLeagueOverlay* LeaguePanels::BuildLeagueOverlay(engine::Canvas& canvas) {
    engine::World::Batch batch(engine::Engine::Current().world);
    Vec2 size{920, 900};
    auto frame = PanelLayouts::BuildFrame(canvas, "LeaderboardLeagueOverlay", {.size = size, .dim = 0.6f});
    Transform& card = *frame.card;
    auto* overlay = frame.root->AddComponent<LeaderboardLeagueOverlay>();
    overlay->Container = frame.container;
    Caption("Title", card, {0.5f, 1}, {880, 110}, {0, -60}, Localized("UI.Promoted"), 64, Palette::kGain,
            true);
    // The icon sits between title and name: from the card's top, the title ends at 170, the icon
    // takes 250 to 670 and the name starts at 740.
    overlay->LeagueIcon = Picture("LeagueIcon", card, {0.5f, 0.5f}, {420, 420}, {0, -10});
    overlay->LeagueName =
        Caption("LeagueName", card, {0.5f, 0}, {800, 100}, {0, 60}, "", 70, Palette::kGold, true);
    return overlay;
}

// The player's side is built once on the left, while the right half is built twice, as a searching
// container and a found container in the same place. The screen gets both as objects, so it can
// switch from one to the other without moving anything.
MatchStartScreen* LeaguePanels::BuildMatchStartScreen(engine::Canvas& canvas, const std::string& loadScene) {
    engine::World::Batch batch(engine::Engine::Current().world);
    auto frame = PanelLayouts::BuildFrame(canvas, "MatchStartScreen",
                                          {.size = {1000, 1300}, .radius = 56, .dim = 0.85f});
    Transform& card = *frame.card;
    auto* screen = frame.root->AddComponent<MatchStartScreen>();
    screen->Container = frame.container;
    screen->LoadSceneName = loadScene;
    Caption("Title", card, {0.5f, 1}, {900, 130}, {0, -60}, Localized("UI.Battle"), 100, Palette::kGold,
            true);

    Side player = SideColumn("PlayerSide", card, -240, -40, Palette::kPlayer);
    screen->PlayerNameText = player.name;
    screen->PlayerLeagueIcon = player.icon;
    screen->PlayerLeagueNameText = player.league;
    screen->PlayerScoreText = player.score;
    // Fits between the two discs, whose inner edges lie 90 left and right of the card's centre;
    // the box reaches 80 each way.
    Caption("Versus", card, {0.5f, 0.5f}, {160, 120}, {0, 110}, "VS", 80, Color::White(), true);

    auto* finding = UIBuilder::Element("FindOpponentContainer", card, {0.5f, 0.5f}, {440, 620}, {240, -40});
    Transform& findingAt = finding->GetTransform();
    // Same size and place as the disc in SideColumn, so the picture does not jump when the
    // opponent replaces the question mark.
    auto* searching = UIBuilder::Image("Searching", findingAt, {0.5f, 1}, {300, 300}, {0, 0}, Color::White(),
                                       UIArt::Disc(300, Palette::kBackgroundBottom, kMuted, 8));
    searching->raycastTarget = false;
    Caption("Unknown", searching->GetTransform(), {0.5f, 0.5f}, {200, 200}, {}, "?", 170, kMuted, true);
    UIBuilder::Label("SearchingText", findingAt, {0.5f, 1}, {440, 200}, {0, -330},
                     Localized("UI.SearchingOpponent"), 46, kMuted);
    screen->FindOpponentContainer = &finding->GetGameObject();

    // Centred on the card, unlike the searching container, because the found text spans the card's
    // width. The enemy column carries the offset of 240, -40 itself and so lands exactly where the
    // search was shown.
    auto* found = UIBuilder::Element("OpponentFoundContainer", card, {0.5f, 0.5f}, {440, 620}, {0, 0});
    Side enemy = SideColumn("EnemySide", found->GetTransform(), 240, -40, Palette::kOpponent);
    screen->EnemyNameText = enemy.name;
    screen->EnemyLeagueIcon = enemy.icon;
    screen->EnemyLeagueNameText = enemy.league;
    screen->EnemyScoreText = enemy.score;
    Caption("FoundText", found->GetTransform(), {0.5f, 0.5f}, {900, 100}, {0, -470},
            Localized("UI.OpponentFound"), 66, Palette::kGain, true);
    screen->OpponentFoundContainer = &found->GetGameObject();
    return screen;
}

} // namespace tf::app
