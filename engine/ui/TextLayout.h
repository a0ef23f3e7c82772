#pragma once

#include "engine/render/Graphics.h"
#include "engine/render/RichText.h"

namespace tf::engine {

// Line breaking and the typewriter limit for interface labels.
class TextLayout {
public:
    // Breaks lines at spaces so that each fits maxWidth view pixels where it can; a word wider than
    // that stays whole on its own line. The space a line breaks at becomes the line break, so the
    // character count is kept.
    static RichText Wrap(const RichText& text, float maxWidth, Graphics& graphics, const TextStyle& style);
    // The first maxVisibleCharacters characters (line breaks count as one), every line kept so that
    // a text being typed does not move; a negative limit shows everything.
    static RichText Limit(const RichText& text, int maxVisibleCharacters);
};

} // namespace tf::engine
