#pragma once

#include "framework/contextui/ContextUIConfig.h"

#include <vector>

namespace tf::engine {
class Button;
class Canvas;
class Templates;
} // namespace tf::engine

namespace tf {

class MatchOverlays;
class PausePanel;
class ReadyButtonController;

// What BuildMatchInterface made.
struct MatchInterface {
    MatchOverlays* Overlays = nullptr;
    ReadyButtonController* ReadyButton = nullptr;
    engine::Button* Button = nullptr; // the ready button itself, for pointers and bots to press
    PausePanel* Pause = nullptr;
};

// The context widgets of the gears ("gear_info" over spawners, "gear_mult_info" over multipliers) and
// the sparkle of a lighting star ("star_vfx", the effect "StarVFX" of the effect map).
void RegisterMatchInterface(engine::Templates& templates);
// The widgets' entries for the scene's ContextUIConfig.
std::vector<ContextUIMap> MatchInterfaceContextEntries();

// The in-match interface of the combat scene under its root canvas: stars and turn counters at the
// top, the sudden-death display, the ready button at the bottom right and the overlays over all of
// it. Call it inside the scene's World::Batch, after the combat scene controller is created.
MatchInterface BuildMatchInterface(engine::Canvas& canvas);

} // namespace tf
