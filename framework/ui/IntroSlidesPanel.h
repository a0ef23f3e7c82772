#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace tf {

// One page of the intro story: the localisation key of its text and the picture it shows.
struct Slide {
    std::string Description;
    engine::Ref<engine::GameObject> Container;
};

// The intro story: slides that swing in one after another, each text typed out a character at a time
// in real time. A tap shows the whole text, the next tap the next slide; after the last one the
// loading screen covers the screen and the next scene loads. A hint asks for the tap once a text
// stands whole, and the skip button goes to the next scene at once.
class IntroSlidesPanel : public engine::Component {
public:
    float CharacterDisplayDelay = 0.03f;
    std::string NextSceneLoad;
    std::vector<Slide> Slides;
    engine::Ref<engine::Text> Description;
    engine::Ref<engine::GameObject> ContinueHint; // shown while a whole text waits for the tap
    engine::Ref<engine::Button> SkipButton;
    std::string DialogSkipSFX;
    std::string DialogTypeSFX;
    std::string NextSlideSFX;

    int Index() const { return index; }
    bool IsAnimating() const { return animating; }
    bool IsClosing() const { return closing; }
    int VisibleCharacterCount() const { return visibleCharacterCount; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void ShowNextSlide();
    void Close();
    int TextLength() const;
    static void Play(const std::string& id);

    float characterTimer = 0;
    float characterSFXTimer = 0;
    int visibleCharacterCount = 0;
    int index = -1;
    bool animating = false;
    bool closing = false;
    engine::ScopedConnection skipClick;
};

} // namespace tf
