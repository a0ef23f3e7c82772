#pragma once

#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/render/RichText.h"

#include <string>

namespace tf::engine {

// Text in the world, centred vertically on its position and kept upright.
class TextRenderer : public Renderer {
public:
    std::string text;
    Color color = Color::White();
    float fontSize = 1; // the em in world units, times the scale
    TextAlignment alignment = TextAlignment::Center;
    bool richText = true;
    bool bold = false;
    int maxVisibleCharacters = -1; // < 0: all
    Color outlineColor = Color::Black().WithAlpha(0.8f);
    float outlineWidth = 0.06f; // as a share of the font size; 0: none

    // Characters of the text without its markup, for typewriter effects.
    int CharacterCount();
    const RichText& Formatted();

    void Draw(Graphics& graphics, const ScreenProjection& view) override;

private:
    RichText formatted;
    std::string formattedSource;
    bool formattedMarkup = false, formattedBold = false, formattedValid = false;
    int formattedLimit = -1;
};

} // namespace tf::engine
