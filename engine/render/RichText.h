#pragma once

#include "engine/core/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tf::engine {

// A piece of one line in one look.
struct TextRun {
    std::string text;
    std::optional<Color> color; // none: the renderer's colour
    bool bold = false;
    bool operator==(const TextRun&) const = default;
};

struct TextLine {
    std::vector<TextRun> runs;
    bool operator==(const TextLine&) const = default;
};

// Text split into lines and runs. The markup understood is <color=#rrggbb> (or #rrggbbaa) ... </color>
// and <b> ... </b>, nested freely; anything else is shown as written.
struct RichText {
    std::vector<TextLine> lines;
    // Characters (code points, line breaks included) before the visible limit was applied.
    int characterCount = 0;

    // maxVisibleCharacters < 0 shows everything; typewriter texts raise it one character at a time.
    static RichText Parse(std::string_view text, bool markup = true, bool bold = false,
                          int maxVisibleCharacters = -1);
    std::string PlainText() const;
};

} // namespace tf::engine
