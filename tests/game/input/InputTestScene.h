/*
 * Builds a small, known scene for tests of the board input and the gear offer, and provides
 * helpers to play gestures on it. The constructor fills the gear sheet first, then creates the
 * camera, the board and the holders, and sets up the panels last. Tests turn a cell or holder into
 * a screen point with ScreenOf, pass it to Drag or Tap, and read the result from the board or the
 * holders. The engine moves on only when a helper or a test steps it.
 */
#pragma once

#include "game/gears/BoardTestScene.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/TextRenderer.h"
#include "game/config/GearData.h"
#include "game/gears/SpawnerGearController.h"
#include "game/input/GearChoiceController.h"
#include "game/input/GearHolder.h"
#include "game/input/GearHolderContextUI.h"
#include "game/input/PlayerBoardInputController.h"
#include "game/input/TouchArea.h"
#include "game/match/CombatMatchController.h"

#include <string>
#include <vector>

namespace tf::testing {

// The player's side of a match without the combat around it: a camera over the player's board, the
// board input, and three holders with their panels under the board. Pointer events go through the
// engine's input, so the tests press, drag and release as a finger would. The match is driven by hand.
class InputTestScene : public BoardTestScene {
protected:
    static constexpr engine::Vec3 kBoardAt{0, -8, 0};
    static constexpr float kHolderY = -13.3f;

    InputTestScene() {
        engine.System<engine::PhysicsWorld>();
        //      id                   cost rate  linked unit
        AddGear("spawner_gear_soldier", 30, 1, "soldier");
        AddGear("spawner_gear_archer", 35, 1, "archer");
        AddGear("multiplier_gear_1", 20, 1, "");
        AddGear("multiplier_gear_2", 40, 1, "");
        AddGear("multiplier_gear_4", 75, 1, "");

        GameConfig::Get().ArrowIndicatorPrefab = "arrow_indicator";
        engine.templates.Register("arrow_indicator",
                                  [] { return engine::GameObject::Create("arrow_indicator"); });

        auto* eye = engine::GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->GetTransform().SetPosition({0, 0, -10});
        camera = eye->AddComponent<engine::Camera>();
        camera->orthographicSize = 15;

        board = &MakeBoard(User::Player, kBoardAt);
        // The ticker stands at (2, 1) from the start, so the boards expected by the tests list it
        // there and nothing else may be put on that cell.
        PlaceTicker(*board, 2, 1);
        {
            // Components get their references after AddComponent, so creating and wiring the
            // input, the row and its holders share one batch. The panels are set up after it has
            // closed.
            engine::World::Batch batch(engine.world);
            input = engine::GameObject::Create("PlayerBoardInputController")
                        ->AddComponent<PlayerBoardInputController>();
            input->UserBoardController = board;
            auto* row = engine::GameObject::Create("GearChoice");
            row->GetTransform().SetPosition({0, kHolderY, 0});
            auto* container = engine::GameObject::Create("Container", &row->GetTransform());
            choice = row->AddComponent<GearChoiceController>();
            choice->Container = container;
            // Gives x = -3.2, 0 and 3.2. The touch boxes are 2.6 wide, which leaves a gap of 0.6
            // between neighbours, so a touch falls on one holder at most.
            for (int i = 0; i < 3; ++i)
                choice->Holders.emplace_back(MakeHolder(*container, -3.2f + 3.2f * i));
        }
        for (auto& holder : choice->Holders)
            Panel(*holder).Setup(*holder);
    }

    // An id that is already in the sheet is overwritten; tests use this to change a cost or a rate
    // for themselves.
    static void AddGear(const std::string& id, int cost, float rate, const std::string& unit) {
        GameData::Get().GearData.InsertOrAssign(id, GearData{id, cost, rate, unit});
    }

    // The collider, the touch area and the panel component sit together on a child object, while
    // the holder sits on the parent. Panel() relies on this when it searches the holder's
    // children.
    GearHolder* MakeHolder(engine::GameObject& container, float x) {
        auto* object = engine::GameObject::Create("GearHolder", &container.GetTransform());
        object->GetTransform().SetLocalPosition({x, 0, 0});
        auto* holder = object->AddComponent<GearHolder>();
        holder->Container = engine::GameObject::Create("Container", &object->GetTransform());
        auto* panel = engine::GameObject::Create("Panel", &object->GetTransform());
        panel->AddComponent<engine::BoxCollider>()->size = {2.6f, 2.6f, 1};
        auto* ui = panel->AddComponent<GearHolderContextUI>();
        ui->TouchArea = panel->AddComponent<TouchArea>();
        ui->CostText =
            engine::GameObject::Create("Cost", &panel->GetTransform())->AddComponent<engine::TextRenderer>();
        ui->GearHolder = holder;
        return holder;
    }

    // Dereferences the search result unchecked, so it is meant for holders built by MakeHolder.
    static GearHolderContextUI& Panel(GearHolder& holder) {
        return *holder.GetComponentInChildren<GearHolderContextUI>();
    }

    CombatMatchController& Match() { return CombatMatchController::Instance(); }

    engine::Vec2 ScreenOf(engine::Vec3 world) const {
        engine::Vec3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    engine::Vec2 ScreenOf(Cell cell) const { return ScreenOf(board->GetWorldPosition(cell)); }
    engine::Vec2 ScreenOf(GearHolder& holder) const { return ScreenOf(holder.GetTransform().Position()); }

    // A finger: down, over to the target in a few moves, and up, one frame each.
    void Drag(engine::Vec2 from, engine::Vec2 to) {
        engine.input.QueuePress(from);
        engine.Step();
        for (int i = 1; i <= 3; ++i) {
            // Moves to 1/3, 2/3 and then all of the way, so the finger has already been at the
            // target for a frame when it lifts. A whole drag takes five frames, and so does a Tap,
            // where both ends are equal.
            engine.input.QueueMove(from + (to - from) * (i / 3.0f));
            engine.Step();
        }
        engine.input.QueueRelease(to);
        engine.Step();
    }
    void Tap(engine::Vec2 at) { Drag(at, at); }

    // Gives null for an empty cell and also for a gear that is not a T, so a non-null result
    // proves both that the cell is taken and what kind of gear is there.
    template <class T = GearController>
    T* At(Cell cell) const {
        return dynamic_cast<T*>(board->Data.Get(cell.x, cell.y));
    }

    // Lets the holders slide in and the panels settle.
    void Settle() { engine.Step(12); }

    engine::Camera* camera = nullptr;
    UserBoardController* board = nullptr;
    PlayerBoardInputController* input = nullptr;
    GearChoiceController* choice = nullptr;
};

} // namespace tf::testing
