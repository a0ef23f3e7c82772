/*
 * Plays a row of slides with typed-out text, then loads the next scene. ShowNextSlide swings a
 * slide in with input off, LateUpdate reveals its text a character at a time, and Update turns a
 * tap into finishing the text, moving on or closing. The visible character count links the three,
 * and the animating flag stops both taps and typing.
 */
#include "framework/ui/IntroSlidesPanel.h"

#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "framework/audio/AudioController.h"
#include "framework/camera/InputUtils.h"
#include "framework/data/DataLoader.h"
#include "framework/ui/LoadingScreen.h"

namespace tf {

using engine::Ease;
using engine::Tween;

void IntroSlidesPanel::Awake() {
    for (auto& slide : Slides)
        if (slide.Container) slide.Container->SetActive(false);
    // ShowNextSlide steps the index before using it, so the first call lands on slide 0.
    index = -1;
    if (ContinueHint) ContinueHint->SetActive(false);
    if (SkipButton) skipClick = SkipButton->onClick.Add([this] { Close(); });
}

void IntroSlidesPanel::Start() {
    ShowNextSlide();
}

void IntroSlidesPanel::Play(const std::string& id) {
    if (id.empty()) return;
    if (AudioController* audio = AudioController::Instance()) audio->Play2DAudioClip(id, false);
}

int IntroSlidesPanel::TextLength() const {
    return Description ? Description->CharacterCount() : 0;
}

void IntroSlidesPanel::ShowNextSlide() {
    index++;
    if (index >= static_cast<int>(Slides.size())) return;
    Slide& slide = Slides[static_cast<size_t>(index)];
    if (Description) {
        Description->text = DataLoader::Instance().GetLocalized(slide.Description);
        Description->maxVisibleCharacters = visibleCharacterCount;
    }
    Utils::SetInputState(false);
    animating = true;
    Play(NextSlideSFX);
    engine::GameObject* container = slide.Container.Get();
    if (!container) {
        Utils::SetInputState(true);
        // With no container there is no tween to clear the flag, so it is cleared here and typing
        // can begin.
        animating = false;
        return;
    }
    container->SetActive(true);
    // Swings in from one screen width to the right, turning half a turn as it comes.
    engine::Transform& t = container->GetTransform();
    engine::Vec3 home = t.Position();
    engine::Vec3 angles = t.LocalEulerAngles();
    t.SetPosition(home + engine::Vec3{engine::Engine::Current().GetBackend().ScreenSize().x, 0, 0});
    t.SetLocalEulerAngles(angles + engine::Vec3{0, 0, 180});
    engine::Ref<engine::GameObject> target(container);
    Tween::Move(target, home, 0.5f).SetEase(Ease::OutExpo);
    engine::Ref<IntroSlidesPanel> self(this);
    // Both tweens last 0.5 seconds, so the end of the turn also stands for the end of the move.
    Tween::LocalRotate(target, angles, 0.5f).SetEase(Ease::OutExpo).OnComplete([self] {
        Utils::SetInputState(true);
        if (self) self->animating = false;
    });
}

void IntroSlidesPanel::Update() {
    if (animating || closing || !engine::Engine::Current().input.GetPointerUp()) return;
    Play(DialogSkipSFX);
    // With 40 characters and 12 shown, the first tap shows all 40 and the next one moves on.
    if (visibleCharacterCount < TextLength()) {
        visibleCharacterCount = TextLength();
    } else if (index >= static_cast<int>(Slides.size()) - 1) {
        Close();
        return;
    } else {
        // Reset before ShowNextSlide, which applies this count to the new text; otherwise the old
        // count would show part of it at once.
        visibleCharacterCount = 0;
        characterTimer = 0;
        ShowNextSlide();
    }
    if (Description) Description->maxVisibleCharacters = visibleCharacterCount;
}

void IntroSlidesPanel::LateUpdate() {
    // After this frame's tap was taken.
    bool waiting = !animating && !closing && visibleCharacterCount >= TextLength();
    if (ContinueHint && ContinueHint->ActiveSelf() != waiting) ContinueHint->SetActive(waiting);
    if (animating || visibleCharacterCount >= TextLength()) return;
    // Unscaled time keeps the text typing while the game is paused.
    float dt = engine::Time::UnscaledDeltaTime();
    characterTimer += dt;
    characterSFXTimer += dt;
    // At most one character a frame: with a delay of 0.05 and frames of 0.02 seconds, the third
    // frame, at 0.06, reveals one.
    if (characterTimer > CharacterDisplayDelay) {
        characterTimer = 0;
        visibleCharacterCount++;
    }
    if (characterSFXTimer > 3 * CharacterDisplayDelay) {
        characterSFXTimer = 0;
        Play(DialogTypeSFX);
    }
    if (Description) Description->maxVisibleCharacters = visibleCharacterCount;
}

void IntroSlidesPanel::Close() {
    // The skip button and a tap on the last slide both lead here; the scene load is asked for
    // once.
    if (closing) return;
    closing = true;
    // Stops the typing in LateUpdate, which doesn't test closing there.
    animating = true;
    // Copied so that the callback doesn't depend on this panel still existing.
    std::string next = NextSceneLoad;
    LoadingScreen::FadeInThen([next] { engine::Engine::Current().scenes.LoadScene(next); }, 0.4f, 2);
}

} // namespace tf
