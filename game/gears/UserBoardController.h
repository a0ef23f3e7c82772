#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/config/User.h"
#include "game/gears/BoardData.h"
#include "game/gears/Cell.h"

#include <functional>
#include <string>
#include <vector>

namespace tf {

class GearController;

// One side's board in the scene: the cell model, the floor tiles, the gears as child objects and the
// side's purse of cogs. A new board starts with its ticking gear on an inner cell.
class UserBoardController : public engine::Component {
public:
    // The area covered by the cell centres, relative to the board's position.
    struct Area {
        float xMin = 0, yMin = 0, width = 0, height = 0;
    };
    using UnitLevelSource = std::function<int(const std::string& unitId)>;

    UserBoardController(User user, Area rect, std::string tilePrefab);

    BoardData Data;
    Area Rect;
    std::string TilePrefab;
    engine::Event<> onCogsChanged;

    void Awake() override;

    BoardData& GetBoard() { return Data; }
    const BoardData& GetBoard() const { return Data; }
    User GetUser() const { return user; }

    engine::Vec3 GetWorldPosition(int x, int y) const;
    engine::Vec3 GetWorldPosition(Cell cell) const { return GetWorldPosition(cell.x, cell.y); }
    // The nearest cell, clamped into the board; isWithinGrid tells whether the point was over it.
    Cell GetGridPosition(engine::Vec3 worldPosition, bool& isWithinGrid) const;
    // (-100, -100) when the gear is not on this board.
    Cell GetGridPosition(const GearController& gear) const;
    void RemoveFromGrid(const GearController& gear);
    // Creates the gear in the nearest empty cell and sets it up; null on a full board.
    GearController* Spawn(const std::string& templateId, int x, int y);

    int GetUnitLevel(const std::string& unitId) const;
    // The opponent's board input answers for its board's units.
    void SetUnitLevelSource(UnitLevelSource source) { unitLevelSource = std::move(source); }

    GearController* GetFirstMergeable(const GearController& other) const { return Data.GetMerge(other); }
    std::vector<GearController*> GetAllGears() const { return Data.GetAllGears(); }
    // (0, 0) when the board has no ticking gear.
    Cell GetTickerPosition() const;

    int GetCogs() const { return cogs; }
    void SetCogs(int value) { cogs = value; }
    bool HasCogs(int amount) const { return cogs >= amount; }
    // Both keep the purse within 0 and the largest int.
    void GiveCogs(int amount);
    void TakeCogs(int amount);

    static constexpr Cell kNotOnBoard{-100, -100};

private:
    void SetCogsClamped(long long value);

    User user;
    int cogs = 0;
    UnitLevelSource unitLevelSource;
};

} // namespace tf
