/*
 * Turns game events into JSON lines. Handlers build a line with Event, add their fields and pass
 * it to Write, which sends it to the stream or holds it while a match is starting. Listeners come
 * in two groups: those in match last as long as the trace, while those in scene belong to one
 * scene's objects and are renewed by ConnectScene. TraceFile owns the output file and the trace
 * that writes into it.
 */
#include "app/MatchTrace.h"

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "game/arena/ArenaController.h"
#include "game/combat/CombatMatchSceneController.h"
#include "game/combat/WallController.h"
#include "game/config/GameConfig.h"
#include "game/config/UnitData.h"
#include "game/gears/UserBoardController.h"
#include "game/health/HPController.h"
#include "game/input/BoardActivity.h"
#include "game/input/PlayerBoardInputController.h"
#include "game/leagues/LeaderboardController.h"
#include "game/match/CombatMatchController.h"
#include "game/opponent/EnemyBoardInputController.h"
#include "game/units/UnitBaseAI.h"

#include <cmath>

namespace tf::app {

namespace {

const char* Side(User user) {
    return user == User::Player ? "player" : "opponent";
}

nlohmann::ordered_json CellJson(Cell cell) {
    return {cell.x, cell.y};
}

// Floats of the configuration read as their decimal values (0.85, not 0.8500000238...).
void TidyNumbers(nlohmann::ordered_json& value) {
    // Rounds to six decimals, going down through arrays and objects: the float 0.85 arrives as
    // 0.8500000238, becomes 850000 after scaling and rounding, and is stored as 0.85.
    if (value.is_number_float())
        value = std::round(value.get<double>() * 1e6) / 1e6;
    else if (value.is_structured())
        for (auto& item : value)
            TidyNumbers(item);
}

} // namespace

MatchTrace::MatchTrace(engine::Engine& engine, std::ostream& out, uint64_t seed)
    : engine(engine), out(out), seed(seed) {
    auto& controller = CombatMatchController::Instance();
    match.emplace_back(controller.onRoundStart.Add([this](bool bonus) { OnRoundStart(bonus); }));
    match.emplace_back(controller.onTurnStart.Add([this] { OnTurnChange("turn_start"); }));
    // Written at the end of the frame: the boards choose their strategies in their own handlers.
    match.emplace_back(controller.onMatchStart.Add([this] { matchStarted = true; }));
    match.emplace_back(controller.onCombatStart.Add([this] { OnTurnChange("combat_start"); }));
    match.emplace_back(controller.onCombatEnd.Add([this](User winner) {
        Line line = Event("combat_end");
        line["winner"] = Side(winner);
        Write(std::move(line));
    }));
    match.emplace_back(controller.onMatchEnd.Add([this](User winner) {
        auto& m = CombatMatchController::Instance();
        Line line = Event("match_end");
        line["winner"] = Side(winner);
        line["round_wins"] = {{"player", m.GetWonRoundCount(User::Player)},
                              {"opponent", m.GetWonRoundCount(User::Opponent)}};
        Write(std::move(line));
    }));
    // Runs every frame, but writes only after onMatchStart has raised the flag; WriteMatchStart
    // lowers it again, so each match start gives one line.
    match.emplace_back(engine.onEndOfFrame.Add([this] {
        if (matchStarted) WriteMatchStart();
    }));
    match.emplace_back(LeaderboardController::Instance().onRankChange.Add([this](const RankChange& change) {
        Line line = Event("rank_change");
        line["reason"] = change.Reason;
        line["league"] = change.LeagueId;
        line["from"] = change.From;
        line["to"] = change.To;
        line["score"] = change.Score;
        line["delta"] = change.Delta;
        Write(std::move(line));
    }));
}

MatchTrace::Line MatchTrace::Event(const char* name) const {
    Line line;
    // Milliseconds are enough to order events and keep the lines short.
    line["t"] = std::round(engine.time.time * 1000) / 1000;
    line["ev"] = name;
    return line;
}

// Held lines are not counted until they are really written, when WriteMatchStart passes them
// through here again.
void MatchTrace::Write(Line line) {
    if (starting) {
        held.push_back(std::move(line));
        return;
    }
    out << line.dump() << '\n';
    ++lines;
}

void MatchTrace::OnRoundStart(bool bonus) {
    if (!bonus) {
        // A new match in a new scene: its inputs, walls and timer are there now.
        starting = true;
        turnsSeen.clear();
        ConnectScene();
    }
    turnsSeen.clear();
    Line line = Event("round_start");
    // The total is raised by one so that numbering starts at 1: with a count of 0 this is round 1.
    line["round"] = CombatMatchController::Instance().GetTotalRoundCount() + 1;
    line["bonus"] = bonus;
    Write(std::move(line));
}

void MatchTrace::WriteMatchStart() {
    matchStarted = false;
    // Must be cleared before the first Write below. Otherwise the match_start line would be held
    // as well, and the loop over held would append to the vector it is walking through.
    starting = false;
    const GameConfig& config = GameConfig::Get();
    int arena = ArenaController::Instance().ArenaIndex();
    Line line = Event("match_start");
    line["seed"] = seed;
    line["arena"] = arena;
    line["arena_wins"] = ArenaController::Instance().ArenaWins();
    line["turns_per_round"] = config.GetTurnsForArena(arena);
    for (auto* bot : engine.world.FindObjectsOfType<EnemyBoardInputController>()) {
        nlohmann::ordered_json strategy = nlohmann::json(bot->GetStrategy());
        TidyNumbers(strategy);
        // Bots are told apart by side: one on the opponent's side gives "strategy", one on the
        // player's side "player_strategy".
        line[bot->Side == User::Opponent ? "strategy" : "player_strategy"] = std::move(strategy);
    }
    Write(std::move(line));
    // These lines keep the time at which their events happened, so they can carry an earlier "t"
    // than the match_start line above them.
    for (Line& waiting : held)
        Write(std::move(waiting));
    held.clear();
}

// A turn start or the combat start follows the end of the turn before it, told by the turn counts.
void MatchTrace::OnTurnChange(const char* name) {
    auto& m = CombatMatchController::Instance();
    for (User side : {User::Player, User::Opponent}) {
        int played = m.GetTurnCount(side);
        // A side missing from turnsSeen counts as 0. When the player's count goes from 0 to 1, a
        // turn_end for the player comes before the new event; an unchanged count writes nothing.
        if (played > turnsSeen[side]) {
            Line end = Event("turn_end");
            end["side"] = Side(side);
            Write(std::move(end));
        }
        turnsSeen[side] = played;
    }
    Line line = Event(name);
    // Compared as a string because comparing the two pointers would not compare the text. The
    // combat start belongs to neither side and gets no "side".
    if (std::string(name) == "turn_start") line["side"] = Side(m.TurnActiveUser);
    Write(std::move(line));
}

void MatchTrace::ConnectScene() {
    // Drops the listeners and boards of the previous scene first; without this, objects that are
    // still alive would be listened to twice.
    scene.clear();
    boards.clear();
    for (auto* board : engine.world.FindObjectsOfType<UserBoardController>())
        boards[board->GetUser()] = engine::Ref<UserBoardController>(board);
    if (auto* player = PlayerBoardInputController::Instance()) Listen(player->Activity);
    // The balance simulator's player bot is one of these too.
    for (auto* bot : engine.world.FindObjectsOfType<EnemyBoardInputController>())
        Listen(bot->Activity);
    CombatMatchSceneController* combat = CombatMatchSceneController::Instance();
    // Without the combat controller the board inputs connected above are still traced, but sudden
    // death, landings and wall hits are not.
    if (!combat) return;
    scene.emplace_back(combat->onSuddenDeath.Add([this] { Write(Event("sudden_death")); }));
    scene.emplace_back(combat->onUnitLanded.Add([this](UnitBaseAI& unit) { OnUnitLanded(unit); }));
    for (WallController* wall : {combat->PlayerWall.Get(), combat->OpponentWall.Get()}) {
        HPController* hp = wall ? wall->HPController() : nullptr;
        if (!hp) continue;
        // The side is copied into the handler, so reporting does not need the wall pointer later;
        // the hit points are read from the controller that raised the event.
        auto report = [this, side = wall->User](HPController& walls) {
            Line line = Event("wall_hit");
            line["side"] = Side(side);
            line["hp"] = walls.GetCurrentHP();
            Write(std::move(line));
        };
        scene.emplace_back(
            hp->onBeingHit.Add([report](HPController& h, int, engine::GameObject*) { report(h); }));
        // A death that comes from the object being destroyed, as when a scene is torn down, is no
        // hit and writes nothing.
        scene.emplace_back(hp->onDeathDelegate.Add([report](HPController& h, bool fromDestroy) {
            if (!fromDestroy) report(h);
        }));
    }
}

// Connects one board input. The connections go into scene, so the next ConnectScene drops them
// together with those of the walls and units.
void MatchTrace::Listen(BoardActivity& activity) {
    scene.emplace_back(activity.onCogsChanged.Add([this](User side, int delta, int total, CogsReason reason) {
        Line line = Event("cogs");
        line["side"] = Side(side);
        line["delta"] = delta;
        line["total"] = total;
        line["reason"] = ToString(reason);
        Write(std::move(line));
    }));
    scene.emplace_back(
        activity.onGearBought.Add([this](User side, const GearInfo& gear, int cost, Cell cell) {
            Line line = Event("gear_bought");
            line["side"] = Side(side);
            line["id"] = gear.id;
            line["cost"] = cost;
            line["cell"] = CellJson(cell);
            Write(std::move(line));
        }));
    scene.emplace_back(activity.onGearPlaced.Add([this](User side, const GearInfo& gear, Cell cell) {
        Line line = Event("gear_placed");
        line["side"] = Side(side);
        line["id"] = gear.id;
        line["level"] = gear.level;
        line["cell"] = CellJson(cell);
        Write(std::move(line));
    }));
    scene.emplace_back(activity.onGearMoved.Add([this](User side, const GearInfo& gear, Cell from, Cell to) {
        Line line = Event("gear_moved");
        line["side"] = Side(side);
        line["id"] = gear.id;
        line["level"] = gear.level;
        line["from"] = CellJson(from);
        line["to"] = CellJson(to);
        Write(std::move(line));
    }));
    scene.emplace_back(activity.onGearMerged.Add([this](User side, const GearMerge& merge) {
        Line line = Event("gear_merged");
        line["side"] = Side(side);
        // Both arrays use the same order, target first and dropped second, so ids[1] goes with
        // levels[1]. The result below becomes an object instead, because its entries are pairs
        // that begin with a string.
        line["ids"] = {merge.target.id, merge.dropped.id};
        line["levels"] = {merge.target.level, merge.dropped.level};
        line["result"] = {{"id", merge.result.id}, {"level", merge.result.level}};
        line["cell"] = CellJson(merge.cell);
        Write(std::move(line));
    }));
}

// Values that cannot be looked up have a fallback, so the landing is still written: the unit's own
// id when it has no data, level 0 without a board or data, and 0 hit points without a health
// controller.
void MatchTrace::OnUnitLanded(UnitBaseAI& unit) {
    User side = unit.User();
    Line line = Event("unit_landed");
    line["side"] = Side(side);
    line["id"] = unit.UnitData() ? unit.UnitData()->Id : unit.id;
    UserBoardController* board = boards[side].Get();
    line["level"] = board && unit.UnitData() ? board->GetUnitLevel(unit.UnitData()->Id) : 0;
    line["hp"] = unit.HPController() ? unit.HPController()->GetCurrentMaxHP() : 0;
    line["damage"] = unit.GetFinalDamage();
    Write(std::move(line));
}

// With an empty path no trace is made, which turns SetSeed and Close into calls that do nothing
// and succeed. An existing file is emptied, and binary mode keeps the line ends as a plain newline
// on every platform.
bool TraceFile::Open(engine::Engine& engine, const std::filesystem::path& to, uint64_t seed) {
    path = to;
    if (path.empty()) return true;
    file.open(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        engine::Log::Error("Cannot write the trace file {}", path.string());
        return false;
    }
    trace = std::make_unique<MatchTrace>(engine, file, seed);
    return true;
}

bool TraceFile::Close() {
    if (!trace) return true;
    // The trace goes first, so its listeners are gone before the file is checked. A stream keeps
    // its error state, so the single check after the flush also catches a write that failed much
    // earlier.
    trace.reset();
    file.flush();
    if (file.good()) return true;
    engine::Log::Error("Writing the trace file {} failed", path.string());
    return false;
}

} // namespace tf::app
