#pragma once

#include "engine/render/Picture.h"
#include "engine/ui/Graphic.h"

namespace tf::engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical };

// A picture, or a plain colour without one, stretched over the element's rectangle. A filled image
// shows only the share fillAmount of it, from the left or bottom (fillOrigin 0) or from the right or
// top (fillOrigin 1): bars and countdowns.
class Image : public Graphic {
public:
    PicturePtr sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1;        // 0 to 1; values beyond are held at the ends
    bool preserveAspect = false; // the picture keeps its shape, centred in the rectangle

    void Draw(UIDrawContext& context) override;
};

} // namespace tf::engine
