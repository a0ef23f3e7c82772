#pragma once

#include "engine/render/Material.h"
#include "engine/render/Picture.h"
#include "engine/render/Renderer.h"

namespace tf::engine {

// Draws a picture at its transform: its size is the picture's world size times the scale, its pivot
// sits on the position.
class SpriteRenderer : public Renderer {
public:
    PicturePtr sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    MaterialPtr material; // none: drawn as it is

    void Draw(Graphics& graphics, const ScreenProjection& view) override;
};

} // namespace tf::engine
