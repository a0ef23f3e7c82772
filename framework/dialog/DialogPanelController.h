#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/SceneSingleton.h"
#include "framework/dialog/DialogDataManager.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace tf {

// The box the tutorial characters speak through: it fades in and slides in from the left, shows a
// portrait on one side, a title and a text typed out a character at a time, and a tap anywhere shows
// the whole page, then the next one, and after the last closes it. Requests made while a dialog shows
// or the box moves are dropped, not queued. A dialog marked to play once is skipped once completed.
class DialogPanelController : public SceneSingleton<DialogPanelController> {
public:
    static constexpr const char* CompletedKeyPrefix = "completed_dialog_";

    std::shared_ptr<const tf::DialogDataManager> DialogDataManager;
    float CharacterDisplayDelay = 0.03f;
    engine::Ref<engine::GameObject> Container;
    engine::Ref<engine::GameObject> DialogContainer;
    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Text> Description;
    std::array<engine::Ref<engine::Image>, 2> Characters; // left, right
    std::string DialogSkipSFX;
    std::string DialogPageSFX;
    std::string DialogTypeSFX;

    void PlayDialog(const std::string& id);
    // A dialog shows, or the box is still moving.
    bool IsActive() const { return isDialogActive || isAnimating; }
    bool IsAnimating() const { return isAnimating; }
    const DialogData* CurrentDialog() const { return currentDialog; }
    int PageIndex() const { return index; }
    int VisibleCharacterCount() const { return visibleCharacterCount; }
    bool IsPageWhole() const { return visibleCharacterCount >= descriptionLength; }

    void Close(bool animate);

    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

protected:
    void AwakeSingleton() override;

private:
    void FillPage();
    void Reveal(int count);
    void SetAlpha(float alpha);
    void StopMoving();
    static void Play(const std::string& id, bool rangePitch);

    engine::Ref<engine::CanvasGroup> ContainerCanvas;
    const DialogData* currentDialog = nullptr;
    int index = 0;
    int descriptionLength = 0;
    float characterTimer = 0;
    float characterSFXTimer = 0;
    int visibleCharacterCount = 0;
    bool isAnimating = false;
    bool isDialogActive = false;
    engine::Vec3 boxHome;
    std::vector<engine::TweenHandle> tweens;
};

} // namespace tf
