/*
 * Fetches pictures from the art library by name and measures their pixels and world sizes. The
 * checks rest on a few sampled points, on counts of nearly opaque pixels and on averaged colours,
 * so a picture may be redrawn freely while its colours, coverage and proportions hold. Moving a
 * motif inside a picture can break the tests that read fixed pixel positions.
 */
#include "game/art/Art.h"
#include "engine/core/Log.h"
#include "game/art/Palette.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tf;
using engine::Color;
using engine::Picture;

namespace {

// Counts pixels with alpha above 200, so translucent shading and soft edges do not add to the
// coverage.
int OpaquePixels(const Picture& p) {
    int n = 0;
    for (auto px : p.Pixels())
        if (px.a > 200) ++n;
    return n;
}

// Average colour of the opaque pixels.
Color MeanColor(const Picture& p) {
    Color sum{0, 0, 0, 0};
    int n = 0;
    for (auto px : p.Pixels())
        if (px.a > 200) {
            Color c = px.ToColor();
            sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 1};
            ++n;
        }
    // With no opaque pixel there is nothing to divide by, so the mean is the clear colour.
    return n ? Color{sum.r / n, sum.g / n, sum.b / n, 1} : Color::Clear();
}

TEST(ArtTest, EveryNamedPictureIsDrawnOnceAndShared) {
    auto names = Art::Names();
    EXPECT_GT(names.size(), 40u);
    for (const auto& name : names) {
        auto picture = Art::Get(name);
        ASSERT_NE(picture, nullptr) << name;
        // A twentieth of the area must be covered: a 100 by 100 picture needs more than 500 opaque
        // pixels.
        EXPECT_GT(OpaquePixels(*picture), picture->Width() * picture->Height() / 20)
            << name << " is nearly empty";
        // Compares the pointers, not the pixels: a second request must hand back the very same
        // picture.
        EXPECT_EQ(Art::Get(name), picture) << name << " is drawn again";
    }
}

TEST(ArtTest, UnknownNamesGiveNoPictureAndSaySo) {
    for (const char* name :
         {"gear_spawner_0", "gear_spawner_two", "gear_multiplier_", "unit_dragon_player", "unit_soldier_blue",
          "unit_icon_dragon", "wall_neutral", "wall_player_cracked", "sun"}) {
        // Emptied for each name, so a message found below was logged by this request and not by an
        // earlier one.
        engine::Log::ClearCaptured();
        EXPECT_EQ(Art::Get(name), nullptr) << name;
        EXPECT_TRUE(engine::Log::WasLogged(std::string("No picture named '") + name + "'")) << name;
    }
}

TEST(ArtTest, UnitsWearTheirSideColourAndEachRosterUnitLooksDifferent) {
    std::vector<engine::PicturePtr> icons;
    for (const char* type :
         {"soldier", "archer", "berserker", "spearman", "knight", "healer", "giant", "warchief"}) {
        auto player = Art::Get(std::string("unit_") + type + "_player");
        auto opponent = Art::Get(std::string("unit_") + type + "_opponent");
        // The body's centre: teal for the player, crimson for the opponent.
        Color p = player->At(44, 54).ToColor(), o = opponent->At(44, 54).ToColor();
        EXPECT_GT(p.g, p.r) << type;
        EXPECT_GT(o.r, o.g) << type;
        icons.push_back(Art::Get(std::string("unit_icon_") + type));
    }
    // Compares each pair once: eight icons make 28 pairs.
    for (size_t i = 0; i < icons.size(); ++i)
        for (size_t j = i + 1; j < icons.size(); ++j)
            EXPECT_FALSE(icons[i]->Pixels() == icons[j]->Pixels())
                << "icons " << i << " and " << j << " look alike";
}

TEST(ArtTest, GearsGrowWithLevelFitTheirCellAndShowTheirMetal) {
    auto cell = Art::Get("tile_dark")->WorldSize();
    EXPECT_FLOAT_EQ(cell.x, 2.4f);
    for (const char* kind : {"gear_spawner_", "gear_multiplier_"}) {
        // Starting from zero makes level 1 prove a positive width, and each later level must beat
        // the one before it.
        float previous = 0;
        for (int level = 1; level <= 4; ++level) {
            float size = Art::Get(kind + std::to_string(level))->WorldSize().x;
            EXPECT_GT(size, previous) << kind << level;
            EXPECT_LT(size, cell.x) << kind << level;
            previous = size;
        }
    }
    Color brass = MeanColor(*Art::Get("gear_spawner_1"));
    Color copper = MeanColor(*Art::Get("gear_multiplier_1"));
    Color steel = MeanColor(*Art::Get("gear_ticker"));
    EXPECT_GT(brass.g, copper.g) << "brass is yellower than copper";
    EXPECT_GT(steel.b, brass.b) << "steel is bluer than brass";
    // The ticker's pointer is red and points up: above the hub, not below it.
    auto ticker = Art::Get("gear_ticker");
    // The middle column also serves as the middle row, which relies on the picture being square.
    // Rows count downwards, so c - 30 lies above the hub.
    int c = ticker->Width() / 2;
    Color above = ticker->At(c, c - 30).ToColor(), below = ticker->At(c, c + 30).ToColor();
    // Red minus blue tells the pointer from grey metal, whose channels are nearly equal and give a
    // difference near zero.
    EXPECT_GT(above.r - above.b, 0.4f);
    EXPECT_LT(below.r - below.b, 0.2f);
}

TEST(ArtTest, BrokenWallsHaveGapsAndBannersInTheSideColour) {
    for (const char* side : {"player", "opponent"}) {
        auto intact = Art::Get(std::string("wall_") + side);
        auto broken = Art::Get(std::string("wall_") + side + "_broken");
        // The gaps must cost more than 3 percent of the wall: of 10000 opaque pixels, fewer than
        // 9700 may remain.
        EXPECT_LT(OpaquePixels(*broken), OpaquePixels(*intact) * 0.97f) << side;
        EXPECT_GE(intact->WorldSize().x, 28) << "spans the combat view";
        // A fixed point inside a banner; it has to move along if the banners are laid out
        // differently.
        Color banner = intact->At(80 + 13, 60).ToColor();
        Color expected = std::string(side) == "player" ? Palette::kPlayer : Palette::kOpponent;
        EXPECT_NEAR(banner.r, expected.r, 0.05f) << side;
        EXPECT_NEAR(banner.g, expected.g, 0.05f) << side;
    }
}

} // namespace
