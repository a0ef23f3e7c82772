#pragma once

#include "engine/render/Picture.h"

namespace tf {

// The tutorial's pictures: the pointing glove and the portrait of the engineer who speaks the dialogs.
class TutorialArt {
public:
    // Points up; the tip of the finger is at the top centre (the finger template turns it over).
    static engine::Picture Finger();
    static engine::Picture EngineerPortrait();
};

} // namespace tf
