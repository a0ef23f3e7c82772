/*
 * Runs one dialog at a time through opening, typing, paging and closing. PlayDialog picks the
 * dialog, fills its first page and starts the tweens; LateUpdate then types the text, and Update
 * turns each tap into showing the rest of the page, moving to the next or closing. Both wait while
 * isAnimating is set, and the tweens clear it when they end. Close records the completion and
 * drops the dialog before the box moves away. Everything runs on unscaled time, so a paused game
 * does not stop it.
 */
#include "framework/dialog/DialogPanelController.h"

#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "framework/audio/AudioController.h"
#include "framework/data/DataLoader.h"
#include "framework/save/Database.h"
#include "framework/visuals/Icons.h"

namespace tf {

using engine::Ease;
using engine::Ref;
using engine::Tween;

namespace {

constexpr float kOpenSeconds = 0.5f;
constexpr float kCloseSeconds = 0.3f;
// The fade waits this long, so the slide starts from a box already laid out.
constexpr float kSmallestDelay = 0.0001f;

// The slides cover one screen width, enough to carry the centred box out of view on the left.
float ScreenWidth() {
    return engine::Engine::Current().GetBackend().ScreenSize().x;
}

} // namespace

void DialogPanelController::AwakeSingleton() {
    // Taken before anything moves the box. Close below already calls StopMoving, which puts the
    // box back at this position.
    if (DialogContainer) boxHome = DialogContainer->GetTransform().LocalPosition();
    if (Container) {
        ContainerCanvas = Container->GetComponent<engine::CanvasGroup>();
        if (!ContainerCanvas) ContainerCanvas = Container->AddComponent<engine::CanvasGroup>();
    }
    // No dialog is set yet, so this only hides the container and leaves the controller idle,
    // without recording a completion.
    Close(false);
}

void DialogPanelController::OnDestroy() {
    StopMoving();
}

// A close may cut the opening short, and an opening the close: the box goes back to its place.
void DialogPanelController::StopMoving() {
    for (engine::TweenHandle tween : tweens)
        tween.Kill();
    tweens.clear();
    if (DialogContainer) DialogContainer->GetTransform().SetLocalPosition(boxHome);
}

void DialogPanelController::Play(const std::string& id, bool rangePitch) {
    // An unset sound id is simply silent.
    if (id.empty()) return;
    if (AudioController* audio = AudioController::Instance()) audio->Play2DAudioClip(id, rangePitch);
}

void DialogPanelController::SetAlpha(float alpha) {
    if (ContainerCanvas) ContainerCanvas->alpha = alpha;
}

void DialogPanelController::PlayDialog(const std::string& id) {
    // IsActive covers the closing slide too, so a request made from the last tap until the box is
    // gone is dropped.
    if (id.empty() || IsActive() || !DialogDataManager) return;
    const DialogData* dialog = DialogDataManager->GetDialog(id);
    if (!dialog) {
        engine::Log::Warning("No dialog '{}'", id);
        return;
    }
    // The key is built from the id, so dialogs sharing an id also share one completion. Whether it
    // counts is decided by the flag of the dialog just drawn.
    if (dialog->CacheCompletion && Database::Instance().GetData(CompletedKeyPrefix + id, false)) return;
    // This points into the manager's DialogDatas, so that list must not change while a dialog
    // shows.
    currentDialog = dialog;
    index = 0;
    characterTimer = characterSFXTimer = 0;
    FillPage();

    // StopMoving returns the box to its place before the new slide measures from it. Alpha goes to
    // 0 before the container is activated, so the box does not flash at full strength.
    StopMoving();
    SetAlpha(0);
    if (Container) Container->SetActive(true);
    isAnimating = true;
    isDialogActive = true;
    // Tween callbacks can run after the controller is gone, so they hold a Ref and test it instead
    // of using this directly.
    Ref<DialogPanelController> self(this);
    auto fade = [self](float a) {
        if (self) self->SetAlpha(a);
    };
    auto slide = [self] {
        if (!self) return;
        Ref<engine::GameObject> box = self->DialogContainer;
        if (!box) {
            // With no box there is no slide to clear the flag, and taps would stay blocked.
            self->isAnimating = false;
            return;
        }
        engine::Transform& t = box->GetTransform();
        // The box jumps one screen width to the left and tweens back to where it stood. On a
        // screen 1080 wide, a box at x 540 starts from -540.
        engine::Vec3 home = t.Position();
        t.SetPosition(home - engine::Vec3{ScreenWidth(), 0, 0});
        self->tweens.push_back(
            Tween::Move(box, home, kOpenSeconds).SetEase(Ease::OutBack).SetRealTime().OnComplete([self] {
                if (self) self->isAnimating = false;
            }));
    };
    // The fade starts the slide, and the end of the slide, not of the fade, lets taps and typing
    // through.
    tweens.push_back(Tween::Value(0.0f, 1.0f, kOpenSeconds, fade)
                         .SetTarget(Container)
                         .SetRealTime()
                         .SetDelay(kSmallestDelay)
                         .OnStart(slide));
}

void DialogPanelController::FillPage() {
    if (!currentDialog || index >= static_cast<int>(currentDialog->Texts.size())) return;
    const DialogText& page = currentDialog->Texts[static_cast<size_t>(index)];
    const DataLoader& texts = DataLoader::Instance();
    visibleCharacterCount = 0;
    if (Title) Title->text = texts.GetLocalized(page.Title);
    std::string description;
    bool known = texts.TryGetLocalized(page.Description, description);
    if (Description) {
        Description->text = known ? description : page.Description;
        // The length is counted on the label after its text is set, since the typing runs over the
        // characters the label reports. A length of 0 makes the page count as whole at once, so
        // the next tap moves on.
        descriptionLength = known ? Description->CharacterCount() : 0;
    } else {
        descriptionLength = 0;
    }
    engine::PicturePtr portrait = Utils::GetIcon(page.Character);
    for (size_t side = 0; side < Characters.size(); ++side) {
        engine::Image* image = Characters[side].Get();
        if (!image) continue;
        image->sprite = portrait;
        // Only the portrait whose index equals the page's side stays active; the other is hidden
        // even though it gets the same picture.
        image->GetGameObject().SetActive(static_cast<size_t>(page.CharacterSide) == side);
    }
    Play(DialogPageSFX, true);
    Reveal(visibleCharacterCount);
}

void DialogPanelController::Reveal(int count) {
    visibleCharacterCount = count;
    if (Description) Description->maxVisibleCharacters = visibleCharacterCount;
}

void DialogPanelController::Update() {
    if (!currentDialog || isAnimating || !engine::Engine::Current().input.GetPointerUp()) return;
    Play(DialogSkipSFX, false);
    // The first tap on a page still being typed only completes it; a second one is needed to turn
    // it.
    if (!IsPageWhole()) {
        Reveal(descriptionLength);
        return;
    }
    index++;
    characterTimer = 0;
    if (index < static_cast<int>(currentDialog->Texts.size()))
        FillPage();
    else
        Close(true);
}

void DialogPanelController::LateUpdate() {
    if (!currentDialog || isAnimating || IsPageWhole()) return;
    float dt = engine::Time::UnscaledDeltaTime();
    characterTimer += dt;
    characterSFXTimer += dt;
    // At most one character appears per frame, and the timer restarts from zero. With the default
    // 0.03 s at 60 frames a second, two frames add up to 0.033 s, so about 30 characters appear
    // each second.
    if (characterTimer > CharacterDisplayDelay) {
        characterTimer = 0;
        Reveal(visibleCharacterCount + 1);
    }
    // The typing sound has its own, slower beat: with the default delay it needs more than 0.09 s,
    // about every sixth frame at 60 a second.
    if (characterSFXTimer > 3 * CharacterDisplayDelay) {
        characterSFXTimer = 0;
        Play(DialogTypeSFX, false);
    }
}

// Ends the current dialog, if there is one, and hides the box. Closing early also counts as
// completing a dialog marked CacheCompletion. The dialog is cleared first, so Update and
// LateUpdate do nothing during the slide, while isAnimating keeps PlayDialog out until the fade
// has ended.
void DialogPanelController::Close(bool animate) {
    if (currentDialog) {
        if (currentDialog->CacheCompletion)
            Database::Instance().SetData(CompletedKeyPrefix + currentDialog->Id, true,
                                         currentDialog->PersistCompletion);
        currentDialog = nullptr;
        isDialogActive = false;
    }
    StopMoving();
    isAnimating = true;
    if (!animate || !Container) {
        if (Container) Container->SetActive(false);
        isAnimating = false;
        return;
    }
    Ref<DialogPanelController> self(this);
    auto fade = [self](float a) {
        if (self) self->SetAlpha(a);
    };
    tweens.push_back(
        Tween::Value(1.0f, 0.0f, kCloseSeconds, fade).SetTarget(Container).SetRealTime().OnComplete([self] {
            if (!self) return;
            if (self->Container) self->Container->SetActive(false);
            // With the container hidden, the box can go back to its place unseen, ready for the
            // next opening.
            self->StopMoving();
            self->isAnimating = false;
        }));
    if (!DialogContainer) return;
    // Read after StopMoving, so the slide out starts from the resting place even when it cuts an
    // opening short.
    engine::Vec3 home = DialogContainer->GetTransform().Position();
    tweens.push_back(Tween::Move(DialogContainer, home - engine::Vec3{ScreenWidth(), 0, 0}, kCloseSeconds)
                         .SetEase(Ease::InBack)
                         .SetRealTime());
}

} // namespace tf
