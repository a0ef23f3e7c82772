#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/core/SceneSingleton.h"

#include <functional>
#include <string>

namespace tf {

// A question with a yes and a no button. Either button closes the panel first and then runs its
// callback once, so a callback may open the panel again with a new question.
class YesNoPanel : public SceneSingleton<YesNoPanel> {
public:
    engine::Ref<engine::GameObject> Container;
    engine::Ref<engine::Button> YesButton;
    engine::Ref<engine::Button> NoButton;
    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Text> Description;

    void Show(const std::string& title, const std::string& description, std::function<void()> yesCallback,
              std::function<void()> noCallback);
    void Close();
    bool IsOpen() const { return Container && Container->ActiveSelf(); }

protected:
    void AwakeSingleton() override;

private:
    static void Run(std::function<void()>& callback);

    std::function<void()> yesCallback;
    std::function<void()> noCallback;
};

} // namespace tf
