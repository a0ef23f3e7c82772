/*
 * Holds one question at a time: Show stores both callbacks and opens the container, and the
 * listeners added on waking close it and pass the matching callback to Run. Calling Close directly
 * runs neither.
 */
#include "framework/ui/YesNoPanel.h"

namespace tf {

void YesNoPanel::AwakeSingleton() {
    if (Container) Container->SetActive(false);
    if (YesButton)
        YesButton->onClick.Add(this, [this] {
            Close();
            Run(yesCallback);
        });
    if (NoButton)
        NoButton->onClick.Add(this, [this] {
            Close();
            Run(noCallback);
        });
}

void YesNoPanel::Show(const std::string& title, const std::string& description, std::function<void()> yes,
                      std::function<void()> no) {
    // Asking again while a question is open replaces both callbacks; the earlier ones are dropped
    // without running.
    yesCallback = std::move(yes);
    noCallback = std::move(no);
    if (Title) Title->text = title;
    if (Description) Description->text = description;
    // A question goes over whatever panel asked it.
    GetTransform().SetAsLastSibling();
    if (Container) Container->SetActive(true);
}

void YesNoPanel::Close() {
    if (Container) Container->SetActive(false);
}

void YesNoPanel::Run(std::function<void()>& callback) {
    // Taken out first: the callback may store a new one.
    auto run = std::move(callback);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    callback = nullptr;
    if (run) run();
}

} // namespace tf
