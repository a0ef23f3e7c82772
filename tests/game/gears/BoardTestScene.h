#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/sdk/Haptics.h"
#include "engine/storage/ScratchFolder.h"
#include "framework/core/Singleton.h"
#include "game/config/GameConfig.h"
#include "game/config/GameData.h"
#include "game/gears/GearTemplates.h"
#include "game/gears/TickingGearController.h"
#include "game/gears/UserBoardController.h"
#include "game/match/CombatScene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tf::testing {

// The combat scene as the boards see it, switched by hand; keeps every unit it is asked for.
struct FakeCombatScene : CombatScene {
    struct Order {
        std::string id;
        User user;
        engine::Vec3 from;
        int unitLevel;
        float powerMult;
    };

    bool combat = false;
    bool suddenDeath = false;
    bool overlay = false;     // one that is not held
    bool heldOverlay = false; // the player's turn banner
    bool panel = false;
    std::vector<Order> orders;

    void Clear() {
        combat = suddenDeath = overlay = heldOverlay = panel = false;
        orders.clear();
    }

    bool IsCombatActive() const override { return combat; }
    bool IsSuddenDeathActive() const override { return combat && suddenDeath; }
    bool IsOverlayActive(bool ignoreHold) const override { return overlay || (!ignoreHold && heldOverlay); }
    bool IsPanelOpen() const override { return panel; }
    void SpawnUnit(const std::string& id, User user, engine::Vec3 from, int unitLevel,
                   float powerMult) override {
        orders.push_back({id, user, from, unitLevel, powerMult});
    }
};

// A headless engine with its own data folder, the gear templates and two unit records of known values.
// The ticking gear steps every 7 frames: frames of 1/16 s are exact in binary, so 0.4 s waits end on
// the same frame every time.
class BoardTestScene : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 16;
    static constexpr int kFramesPerStep = 7;
    // Where the boards' cell centres lie: columns 2.4 apart, rows 2.4 apart.
    static constexpr UserBoardController::Area kRect{-6, -3.6f, 12, 7.2f};

    explicit BoardTestScene(double frame = kFrame)
        : engine(std::make_unique<engine::HeadlessBackend>(frame),
                 engine::EngineConfig{
                     .seed = 11, .dataDir = dataDir.path, .resourcesDir = TICKFORGE_TEST_RESOURCES}) {
        Singletons::ResetAllForTests();
        engine::Log::ClearCaptured();

        auto& config = GameConfig::Get();
        config.Rounds = 3;
        config.TurnsPerArena = {2};
        config.SpawnerLevelMultipliers = {1, 1.25f, 1.5f, 2};

        auto& units = GameData::Get().UnitData;
        units.InsertOrAssign("soldier", Unit("soldier", 10, 3, 100, 20, 10));
        units.InsertOrAssign("archer", Unit("archer", 6, 2, 60, 10, 12));
        GearTemplates::Register(engine.templates);
    }
    ~BoardTestScene() override {
        // A board that works logs no error; tests that provoke one clear it once checked.
        for (auto& entry : engine::Log::Captured())
            if (entry.level >= spdlog::level::err) ADD_FAILURE() << "logged: " << entry.message;
        Singletons::ResetAllForTests();
    }

    static UnitData Unit(std::string id, int damage, int damagePerLevel, int health, int healthPerLevel,
                         int threshold) {
        UnitData unit;
        unit.Id = std::move(id);
        unit.BaseDamage = damage;
        unit.DamagePerLevel = damagePerLevel;
        unit.BaseHealth = health;
        unit.HealthPerLevel = healthPerLevel;
        unit.Threshold = threshold;
        return unit;
    }

    UserBoardController& MakeBoard(User user = User::Player, engine::Vec3 at = {}) {
        auto* object = engine::GameObject::Create(user == User::Player ? "player_board" : "opponent_board");
        object->GetTransform().SetPosition(at);
        return *object->AddComponent<UserBoardController>(user, kRect, GearTemplates::TileId);
    }

    static TickingGearController& Ticker(UserBoardController& board) {
        Cell c = board.GetTickerPosition();
        return *dynamic_cast<TickingGearController*>(board.Data.Get(c.x, c.y));
    }

    // Moves the board's ticking gear to a chosen cell, as if the board had drawn it there.
    static TickingGearController& PlaceTicker(UserBoardController& board, int x, int y) {
        TickingGearController& ticker = Ticker(board);
        board.RemoveFromGrid(ticker);
        board.Data.Set(x, y, &ticker);
        ticker.GetTransform().SetPosition(board.GetWorldPosition(x, y));
        return ticker;
    }

    template <class T>
    static T& Put(UserBoardController& board, const std::string& templateId, int x, int y) {
        GearController* gear = board.Spawn(templateId, x, y);
        EXPECT_NE(gear, nullptr) << templateId;
        return *dynamic_cast<T*>(gear);
    }

    void Steps(int count) { engine.Step(kFramesPerStep * count); }

    engine::ScratchFolder dataDir;
    engine::Engine engine;
    FakeCombatScene scene;
};

} // namespace tf::testing
