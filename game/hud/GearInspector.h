#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"
#include "framework/core/SceneSingleton.h"

#include <string>

namespace tf {

class GearController;

// A tap on any gear, on either board or in a holder, names it: a card with the gear's name, its level
// and what it does, in the player's language. Dragging is no tap; the next press, or a few seconds,
// put the card away. The card takes no presses, so the board under it plays on.
class GearInspector : public SceneSingleton<GearInspector> {
public:
    static constexpr float kTapDistance = 16; // screen pixels the pointer may travel in a tap
    static constexpr float kTapTime = 0.4f;   // seconds a tap may last
    static constexpr float kShowTime = 4;

    engine::Ref<engine::GameObject> Card;
    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Text> Description;

    // The card for the gear; what Title and Description then read.
    void Inspect(const GearController& gear);
    void Hide();
    bool IsShown() const { return Card && Card->ActiveSelf(); }
    // The gear a tap at the screen point means: a holder's offer, else a gear on a board.
    static GearController* GearAt(engine::Vec2 screen);

    void LateUpdate() override;

protected:
    void AwakeSingleton() override;

private:
    static std::string Text(const char* key, const std::string& argument = {});

    engine::Vec2 pressedAt;
    double pressedTime = 0;
    bool pressing = false;
    float shownFor = 0;
};

} // namespace tf
