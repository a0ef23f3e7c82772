#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

#include <string>

namespace tf {

// Shows its finger exactly while another object is active, and completes the finger's step after so
// many clicks of a button while the finger shows. It goes once the finger has gone.
class FingerActivator : public engine::Component {
public:
    std::string fingerEventId;
    engine::Ref<engine::GameObject> TargetFinger;
    engine::Ref<engine::GameObject> ActivateWhenActiveObject;
    engine::Ref<engine::Button> DeactivateWhenClicked;
    int ClickCountToDeactivate = 1;

    void Start() override;
    void Update() override;

protected:
    virtual bool ShouldShow() const;
    virtual bool IsFingerShown() const;

private:
    void OnClicked();

    int currentClickCount = 0;
    engine::ScopedConnection clickConnection;
};

} // namespace tf
