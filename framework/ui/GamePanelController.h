#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/camera/CameraController.h"
#include "framework/camera/InputUtils.h"
#include "framework/core/SceneSingleton.h"
#include "framework/ui/IGamePanelController.h"
#include "framework/ui/SceneCache.h"

namespace tf {

// Base of the game's full-screen panels, one of each kind per scene. Display fades the panel in over
// AnimationTime seconds of real time, after DisplayDelayTime (so a paused game still shows it), and
// records it as open in the scene cache; Close hides it at once. A panel is open while its Container
// is active. Derived panels set themselves up in InitPanel and react in DisplayInternal and
// CloseInternal. Build a panel inside a World::Batch (as templates are) so that its fields are set
// before it initialises.
template <class T>
class GamePanelController : public SceneSingleton<T>, public IGamePanelController {
public:
    bool HideBanner = true;
    bool PanelHideBanner = true;
    float AnimationTime = 0.5f;
    float DisplayDelayTime = 0;
    engine::Ref<engine::GameObject> Container;

    bool GetHideBanner() const override { return HideBanner; }
    void SetHideBanner(bool hide) override { HideBanner = hide; }

    void Display() override {
        if (!Container || IsOpen()) return;
        CameraController* camera = CameraController::Instance();
        if (DisplayDelayTime > 0 && !(camera && camera->IsDragging())) Utils::SetInputState(false);
        engine::CanvasGroup* group = ContainerCanvas.Get();
        Container->SetActive(false);
        group->alpha = 0;
        group->interactable = false;
        engine::Ref<engine::GameObject> container = Container;
        engine::Ref<engine::CanvasGroup> canvas = ContainerCanvas;
        engine::Tween::Value(0, 1, AnimationTime,
                             [canvas](float v) {
                                 if (canvas) canvas->alpha = v;
                             })
            .SetDelay(DisplayDelayTime)
            .SetRealTime()
            .SetTarget(&this->GetGameObject())
            .OnStart([container, canvas] {
                Utils::SetInputState(true);
                if (container) container->SetActive(true);
                if (canvas) canvas->interactable = true;
            });
        DisplayInternal();
        SceneCache::Instance().AddActivePanel(this);
    }

    void Close() override {
        if (!IsOpen()) return;
        Container->SetActive(false);
        CloseInternal();
        SceneCache::Instance().RemoveActivePanel(this);
    }

    bool IsOpen() const override { return Container && Container->ActiveSelf(); }

    void OnDestroy() override { SceneCache::Instance().RemoveActivePanel(this); }

protected:
    engine::Ref<engine::CanvasGroup> ContainerCanvas;

    virtual void InitPanel() {}
    virtual void DisplayInternal() {}
    virtual void CloseInternal() {}

    void AwakeSingleton() override {
        HideBanner = PanelHideBanner;
        if (!Container) {
            engine::Log::Error("Panel {} has no container", this->GetGameObject().Name());
            return;
        }
        ContainerCanvas = Container->GetComponent<engine::CanvasGroup>();
        if (!ContainerCanvas) ContainerCanvas = Container->AddComponent<engine::CanvasGroup>();
        Container->SetActive(false);
        InitPanel();
    }
};

} // namespace tf
