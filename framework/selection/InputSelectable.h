#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"

#include <string>

namespace tf {

// Makes a world object tappable and draggable through InputSelection. The object's 3D collider (added
// before this component) is what the pointer's ray finds; it is on exactly while the object can be
// selected. Subclasses override the hooks to react.
class InputSelectable : public engine::Component {
public:
    std::string OnSelectSFX = "button_click";
    std::string OnDragSFX;  // played when a drag starts and when it ends
    bool IsOneShot = false; // the selection is dropped again right after it is made
    bool RandomPitch = true;
    bool CanDrag = true;

    engine::Event<> onSelect, onDeSelect;
    engine::Event<InputSelectable*> onChangeSelection;
    engine::Event<> onDragStart, onDragEnd;

    engine::Ref<engine::Collider> Collider;

    void Awake() override;

    virtual void Select();
    virtual void SetSelect(bool value);
    virtual void Deselect();
    virtual bool CanSelect() const { return canSelect; }
    virtual void DragStart();
    // Called every frame the object follows the pointer.
    virtual void DragUpdate() {}
    virtual void DragEnd();

protected:
    void PlaySound(const std::string& id) const;

    bool canSelect = true;
};

} // namespace tf
