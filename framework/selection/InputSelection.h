#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "framework/core/SceneSingleton.h"
#include "framework/selection/InputSelectable.h"

#include <vector>

namespace tf {

// Turns the camera controller's taps and drags into one current selection and one current drag of
// world objects (InputSelectable), found by casting the pointer's ray through the game camera. The
// dragged object follows the pointer one unit above the ground, and the camera stands still
// meanwhile. Events carry the object; onDragEnd's listeners must accept none.
class InputSelection : public SceneSingleton<InputSelection> {
public:
    engine::Event<InputSelectable*> onSelect, onDeSelect, onDragStart, onDragEnd;
    bool DisableSelection = false;

    InputSelectable* CurrentSelection() const { return currentSelection.Get(); }
    InputSelectable* CurrentDrag() const { return currentDrag.Get(); }
    bool IsSelected(const engine::GameObject* object) const;
    bool IsSelected(const InputSelectable* selectable) const;

    void Deselect();
    void DisableDrag();
    void TrySelect();
    void OnDrag();
    void ReplaceDrag(InputSelectable* selectable);
    // The selectables under the pointer, nearest first; none over the interface.
    std::vector<InputSelectable*> GetAllInputSelectables();

    // Whether the scene's camera highlight holds the screen: no drag runs meanwhile.
    static bool IsCameraHighlightAnimating();

    void Update() override;

protected:
    void AwakeSingleton() override;

private:
    void FollowPointer(InputSelectable& dragged);

    engine::Ref<InputSelectable> currentSelection;
    engine::Ref<InputSelectable> currentDrag;
    engine::Ray ray;
    bool cameraControlDisabled = false;
    engine::ScopedConnection tapUp, tapHold, dragStart, dragEnd;
};

} // namespace tf
