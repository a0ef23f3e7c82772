/*
 * Shows a question and holds its callback until the button is pressed.
 */
#include "framework/ui/ConfirmationPanel.h"

namespace tf {

void ConfirmationPanel::AwakeSingleton() {
    if (Container) Container->SetActive(false);
    if (ConfirmationButton) ConfirmationButton->onClick.Add(this, [this] { OnConfirm(); });
}

void ConfirmationPanel::Show(const std::string& title, const std::string& description,
                             std::function<void()> callback) {
    // A second Show before the button is pressed replaces the earlier callback, which then never
    // runs.
    yesCallback = std::move(callback);
    if (Title) Title->text = title;
    if (Description) Description->text = description;
    // A question goes over whatever panel asked it.
    GetTransform().SetAsLastSibling();
    if (Container) Container->SetActive(true);
}

void ConfirmationPanel::Close() {
    if (Container) Container->SetActive(false);
}

void ConfirmationPanel::OnConfirm() {
    // Taken out before it runs, so the callback can't be run twice; the container is hidden only
    // after it returns.
    auto callback = std::move(yesCallback);
    yesCallback = nullptr;
    if (callback) callback();
    Close();
}

} // namespace tf
