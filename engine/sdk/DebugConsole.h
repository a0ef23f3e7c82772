#pragma once

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>
#include <vector>

namespace tf::engine {

// The in-game debug console, standing in for a console package: an overlay over every scene that
// shows the options it is given as buttons grouped by category. F12 or the backquote key opens and
// closes it in a window, a tap of three fingers at once on a touch screen. Pressing an option closes
// the console and runs it.
class DebugConsole : public EngineSystem {
public:
    static constexpr int OpeningFingers = 3;

    struct Option {
        std::string category;
        std::string name;
        std::function<void()> action;
    };
    using OptionSource = std::function<std::vector<Option>()>;

    static DebugConsole& Current();

    // Asked for the options each time the console opens, so they can follow the game (its scenes).
    void SetOptions(OptionSource source) { options = std::move(source); }
    void Open();
    void Close();
    bool IsOpen() const { return overlay.Get() != nullptr; }
    // The option's button while the console is open.
    Button* OptionButton(const std::string& name) const;

    void PreRender() override;

private:
    OptionSource options;
    Ref<GameObject> overlay;
    std::vector<std::pair<std::string, Ref<Button>>> buttons;
    bool fingersDown = false;
};

} // namespace tf::engine
