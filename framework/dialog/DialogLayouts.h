#pragma once

#include "engine/ui/Canvas.h"
#include "framework/dialog/DialogPanelController.h"

namespace tf {

// The dialog box as a scene lays it out on its root canvas: a card across the middle of the screen
// with a portrait at either end, over nothing that stops a press, so the screen stays in use.
class DialogLayouts {
public:
    static DialogPanelController* BuildDialogPanel(engine::Canvas& canvas);
};

} // namespace tf
