#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/core/SceneSingleton.h"

#include <functional>
#include <string>

namespace tf {

// A message with one button. The texts are shown as given; the button runs the callback once and
// closes the panel.
class ConfirmationPanel : public SceneSingleton<ConfirmationPanel> {
public:
    engine::Ref<engine::GameObject> Container;
    engine::Ref<engine::Button> ConfirmationButton;
    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Text> Description;

    void Show(const std::string& title, const std::string& description, std::function<void()> yesCallback);
    void Close();
    bool IsOpen() const { return Container && Container->ActiveSelf(); }

protected:
    void AwakeSingleton() override;

private:
    void OnConfirm();

    std::function<void()> yesCallback;
};

} // namespace tf
