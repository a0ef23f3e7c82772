#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/GamePanelController.h"

#include <functional>

namespace tf {

// Asks the player before a rewarded video. Each button closes the panel and runs its callback once.
class RVConfirmationPanel : public GamePanelController<RVConfirmationPanel> {
public:
    engine::Ref<engine::Button> YesButton;
    engine::Ref<engine::Button> NoButton;

    // Either callback may be empty.
    void Show(std::function<void()> yesCallback, std::function<void()> noCallback);

    // Laid out on the scene's root canvas, closed.
    static RVConfirmationPanel* Build(engine::Canvas& canvas);

protected:
    void InitPanel() override;

private:
    void Answer(std::function<void()>& callback);

    std::function<void()> yesCallback;
    std::function<void()> noCallback;
};

} // namespace tf
