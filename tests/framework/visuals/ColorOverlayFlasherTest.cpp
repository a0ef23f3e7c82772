#include "framework/visuals/ColorOverlayFlasher.h"
#include "engine/core/GameObject.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <memory>

using tf::ColorOverlayFlasher;
using tf::engine::Color;
using tf::engine::GameObject;
using tf::engine::Material;
using tf::engine::MaterialPtr;
using tf::engine::SpriteRenderer;
namespace Utils = tf::Utils;

namespace {

// A unit of three sprites: its body, an active weapon and a switched-off shadow, each with its own
// material.
class ColorOverlayFlasherTest : public ::testing::Test {
protected:
    ColorOverlayFlasherTest() {
        ColorOverlayFlasher::SetFlashMaterial({"flash_white"});
        unit = GameObject::Create("unit");
        body = Sprite(*unit, "body");
        auto* weapon = GameObject::Create("weapon", &unit->GetTransform());
        sword = Sprite(*weapon, "sword");
        auto* shade = GameObject::Create("shadow", &unit->GetTransform());
        shadow = Sprite(*shade, "shadow");
        shade->SetActive(false);
    }
    ~ColorOverlayFlasherTest() override { ColorOverlayFlasher::SetFlashMaterial({"flash"}); }

    static SpriteRenderer* Sprite(GameObject& object, const char* material) {
        auto* sprite = object.AddComponent<SpriteRenderer>();
        sprite->material = std::make_shared<Material>(Material{material});
        return sprite;
    }
    void Seconds(float s) { engine.Step(static_cast<int>(s * 60 + 0.5f)); }
    bool Flashing() const { return unit->GetComponent<ColorOverlayFlasher>() != nullptr; }

    tf::engine::Engine engine{std::make_unique<tf::engine::HeadlessBackend>()};
    GameObject* unit = nullptr;
    SpriteRenderer *body = nullptr, *sword = nullptr, *shadow = nullptr;
};

TEST_F(ColorOverlayFlasherTest, ActiveSpritesTurnWhiteFadeAndGetTheirMaterialsBack) {
    MaterialPtr bodyMaterial = body->material, swordMaterial = sword->material,
                shadowMaterial = shadow->material;
    Utils::FlashSprite(unit);
    for (SpriteRenderer* sprite : {body, sword}) {
        EXPECT_EQ(sprite->material->name, "flash_white");
        EXPECT_EQ(sprite->material->overlay, Color::White());
        EXPECT_EQ(sprite->material->overlayAmount, 1);
    }
    EXPECT_NE(body->material, sword->material) << "each sprite has its own copy";
    EXPECT_EQ(shadow->material, shadowMaterial);

    Seconds(0.25f);
    EXPECT_NEAR(body->material->overlayAmount, 0.5f, 0.04f);
    EXPECT_EQ(sword->material->overlayAmount, body->material->overlayAmount);

    MaterialPtr flashCopy = body->material;
    Seconds(0.27f);
    EXPECT_EQ(body->material, bodyMaterial);
    EXPECT_EQ(sword->material, swordMaterial);
    EXPECT_EQ(flashCopy->overlayAmount, 0);
    EXPECT_FALSE(Flashing());
}

TEST_F(ColorOverlayFlasherTest, SecondFlashRestartsFromFullWhite) {
    MaterialPtr bodyMaterial = body->material;
    Utils::FlashSprite(unit);
    Seconds(0.3f);
    Utils::FlashSprite(unit);
    EXPECT_EQ(body->material->overlayAmount, 1);
    Seconds(0.3f); // 0.6 s after the first
    EXPECT_TRUE(Flashing());
    EXPECT_NEAR(body->material->overlayAmount, 0.4f, 0.04f);
    Seconds(0.22f);
    EXPECT_EQ(body->material, bodyMaterial) << "the first flash's originals are the ones given back";
    EXPECT_FALSE(Flashing());
}

TEST_F(ColorOverlayFlasherTest, NextFlashRecordsTheSpritesAfresh) {
    Utils::FlashSprite(unit);
    Seconds(0.6f);
    unit->GetTransform().Find("shadow")->GetGameObject().SetActive(true);
    MaterialPtr swapped = std::make_shared<Material>(Material{"armoured"});
    body->material = swapped;
    Utils::FlashSprite(unit);
    EXPECT_EQ(shadow->material->name, "flash_white");
    Seconds(0.6f);
    EXPECT_EQ(body->material, swapped);
    EXPECT_EQ(shadow->material->name, "shadow");
}

TEST_F(ColorOverlayFlasherTest, RemovedMidFlashLeavesNoSpriteTinted) {
    MaterialPtr bodyMaterial = body->material;
    Utils::FlashSprite(unit);
    Seconds(0.1f);
    tf::engine::Destroy(unit->GetComponent<ColorOverlayFlasher>());
    engine.Step();
    EXPECT_EQ(body->material, bodyMaterial);
}

TEST_F(ColorOverlayFlasherTest, FlashTakesAnyColourAndLength) {
    auto* flasher = unit->AddComponent<ColorOverlayFlasher>();
    flasher->Flash(Color::Hex(0xFF3B30), 1);
    EXPECT_EQ(body->material->overlay, Color::Hex(0xFF3B30));
    Seconds(0.5f);
    EXPECT_NEAR(body->material->overlayAmount, 0.5f, 0.03f);
    Seconds(0.52f);
    EXPECT_FALSE(Flashing());
}

} // namespace
