#pragma once

#include "engine/render/Graphics.h"
#include "engine/render/RichText.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace tf::engine {

// A label in its rectangle: centred vertically, aligned horizontally, broken into lines at spaces to
// fit the width. Rich text and the typewriter limit work as for world text. Labels do not take the
// pointer unless asked to, so a caption never hides its button's handler or the world behind it.
class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 36; // canvas units
    TextAlignment alignment = TextAlignment::Center;
    bool richText = true;
    bool bold = false;
    bool wrap = true;
    int maxVisibleCharacters = -1; // < 0: all
    Color outlineColor = Color::Black().WithAlpha(0.8f);
    float outlineWidth = 0; // canvas units; 0: none

    // Characters of the text without its markup, line breaks included, for typewriter effects.
    int CharacterCount();

    void Draw(UIDrawContext& context) override;

private:
    const RichText& Parsed();
    const RichText& Laid(Graphics& graphics, const TextStyle& style, float width);

    RichText parsed;
    std::string parsedSource;
    bool parsedMarkup = false, parsedBold = false, parsedValid = false;
    RichText laid;
    float laidWidth = -1, laidSize = -1;
    bool laidValid = false;
};

} // namespace tf::engine
