#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/time/Routine.h"
#include "game/config/User.h"
#include "game/gears/Cell.h"
#include "game/tutorial/ArrowDirectionController.h"

#include <string>
#include <vector>

namespace tf {

class GearController;
class GearHolder;
class ReadyButtonController;
class UserBoardController;

// Turns the first matches into a lesson. On each player turn of the first two rounds it offers one
// scripted gear alone, says where it goes (a dialog, and an arrow from the gear to its cell), and shows
// the ready button, with a finger on it, only once the gear is there or has been merged away. Later
// rounds, and the opponent, play as usual.
//
// A round's script ends when its round does: in an arena of fewer turns than the script, the turns
// left over are dropped and the next round's script starts on time.
class TutorialCombatController : public engine::Component {
public:
    static constexpr int ActiveUntilWins = 2;

    // While a scripted gear waits for its cell: the gear, and the cell.
    GearController* ScriptedGear() const;
    bool IsWaitingForGear() const { return waitingForGear; }
    Cell TargetCell() const { return {pX, pY}; }
    ArrowDirectionController* Arrow() const { return arrow.Get(); }
    engine::GameObject* Finger() const { return finger.Get(); }

    void SetupBasicTutorial();
    void OnTurnStart();
    void OnCombatStart() { isPlayerTurn = false; }
    void OnRoundStart(bool bonus);
    void OnMatchEnd(User winner);
    void UpdateDirectionalArrow(const GearController* gear, engine::Vec3 worldPosition);

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine SetupRoundOne();
    engine::Routine SetupRoundTwo();
    engine::Routine ProcessTurn(std::vector<std::string> gearList, std::vector<Cell> positionList,
                                std::vector<std::string> dialogList);
    bool IsPlacementDone() const;
    void ShowReady(bool shown);
    void ClearFinger();

    bool isPlayerTurn = false;
    engine::Ref<ArrowDirectionController> arrow;

    engine::Ref<ReadyButtonController> button;
    engine::Ref<GearController> gear;
    engine::Ref<UserBoardController> board;
    int pX = 0;
    int pY = 0;
    bool waitingForGear = false;
    engine::Ref<engine::GameObject> finger;

    engine::ScopedConnection roundStartConnection;
    engine::ScopedConnection turnStartConnection;
    engine::ScopedConnection combatStartConnection;
    engine::ScopedConnection matchEndConnection;
};

} // namespace tf
