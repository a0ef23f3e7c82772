#include "framework/visuals/Icons.h"
#include "framework/data/DataFolderFixture.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>

using tf::engine::Log;
using tf::engine::Picture;
using tf::engine::PicturePtr;
using tf::engine::Rgba8;
namespace Utils = tf::Utils;

namespace {

constexpr Rgba8 kPixels[] = {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 0},
                             {10, 20, 30, 40}, {1, 2, 3, 4},     {200, 100, 50, 255}};

class IconsTest : public DataFolderFixture {
protected:
    void SetUp() override {
        DataFolderFixture::SetUp();
        Utils::SetIconFallback([this](const std::string& name) -> PicturePtr {
            ++painted[name];
            return name == "icon_cog" || name == "coin" ? cog : nullptr;
        });
    }
    void TearDown() override {
        Utils::SetIconFallback(nullptr);
        DataFolderFixture::TearDown();
    }
    // A 3 x 2 PNG of kPixels under Icons/.
    void WritePng(const std::string& name) {
        std::filesystem::create_directories(folder / "Icons");
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        for (int y = 0; y < 2; ++y)
            std::memcpy(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch, &kPixels[y * 3],
                        3 * sizeof(Rgba8));
        ASSERT_EQ(IMG_SavePNG(surface, (folder / "Icons" / (name + ".png")).c_str()), 0);
        SDL_FreeSurface(surface);
    }

    std::shared_ptr<Picture> cog = std::make_shared<Picture>(8, 8);
    std::map<std::string, int> painted;
};

TEST_F(IconsTest, PngInTheIconsFolderComesFirstPixelForPixel) {
    WritePng("coin");
    PicturePtr icon = Utils::GetIcon("coin");
    ASSERT_NE(icon, nullptr);
    EXPECT_NE(icon, cog);
    EXPECT_EQ(painted["coin"], 0);
    ASSERT_EQ(icon->Width(), 3);
    ASSERT_EQ(icon->Height(), 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(icon->At(x, y), kPixels[y * 3 + x]) << x << "," << y;
}

TEST_F(IconsTest, WithoutAPngTheFallbackPaintsItOnce) {
    PicturePtr icon = Utils::GetIcon("icon_cog");
    EXPECT_EQ(icon, cog);
    EXPECT_EQ(Utils::GetIcon("icon_cog"), icon);
    EXPECT_EQ(painted["icon_cog"], 1);
}

TEST_F(IconsTest, UnknownNameIsKeptAsMissingAndLoggedOnce) {
    EXPECT_EQ(Utils::GetIcon("icon_nothing"), nullptr);
    EXPECT_TRUE(Log::WasLogged("Icons: no picture named icon_nothing", spdlog::level::warn));
    Log::ClearCaptured();
    EXPECT_EQ(Utils::GetIcon("icon_nothing"), nullptr);
    EXPECT_EQ(painted["icon_nothing"], 1);
    EXPECT_FALSE(Log::WasLogged("icon_nothing"));
}

TEST_F(IconsTest, UnreadablePngIsLoggedAndLeftToTheFallback) {
    Write("Icons/coin.png", "not a picture");
    EXPECT_EQ(Utils::GetIcon("coin"), cog);
    EXPECT_TRUE(Log::WasLogged("Icons: cannot read", spdlog::level::err));
}

TEST_F(IconsTest, NewFallbackForgetsWhatWasLookedUp) {
    EXPECT_EQ(Utils::GetIcon("icon_star"), nullptr);
    auto star = std::make_shared<Picture>(2, 2);
    Utils::SetIconFallback([star](const std::string& name) { return name == "icon_star" ? star : nullptr; });
    EXPECT_EQ(Utils::GetIcon("icon_star"), star);
}

} // namespace
