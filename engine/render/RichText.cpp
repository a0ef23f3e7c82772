/*
 * Turns marked-up text into lines of runs. Parse cuts the text at angle brackets and feeds a
 * Builder, plain stretches to Append and possible tags to Tag. Tag only changes the current look,
 * which Append reads when it places the next byte. A tag that is refused goes back through Append
 * as ordinary text.
 */
#include "engine/render/RichText.h"

#include <charconv>

namespace tf::engine {

namespace {

// The digits must be used up to the last one, so "12345g" is refused. With eight, the low byte is
// the alpha: ff000080 gives ff0000 at 128/255.
std::optional<Color> ParseHexColor(std::string_view hex) {
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    unsigned value = 0;
    auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
    if (ec != std::errc() || end != hex.data() + hex.size()) return std::nullopt;
    if (hex.size() == 6) return Color::Hex(value);
    return Color::Hex(value >> 8, (value & 0xFF) / 255.0f);
}

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

class Builder {
public:
    // Starts with one empty line, since Append writes to the last line without checking that there
    // is one.
    Builder(bool bold, int limit) : baseBold(bold), limit(limit) { result.lines.emplace_back(); }

    void Append(std::string_view text) {
        for (size_t i = 0; i < text.size(); ++i) {
            char c = text[i];
            if (!IsContinuationByte(c)) {
                // Counting goes on past the limit, so characterCount covers the whole text however
                // little is shown. A hidden line break is counted but opens no line.
                result.characterCount++;
                if (c == '\n') {
                    if (Visible()) result.lines.emplace_back();
                    continue;
                }
            }
            if (!Visible()) continue;
            auto& runs = result.lines.back().runs;
            TextRun look{
                {}, colors.empty() ? std::nullopt : std::optional(colors.back()), baseBold || boldDepth > 0};
            // Runs are split by look, not by tags: "a<b></b>c" stays a single run.
            if (runs.empty() || runs.back().color != look.color || runs.back().bold != look.bold)
                runs.push_back(std::move(look));
            runs.back().text += c;
        }
    }

    // Returns false, with the look unchanged, for unknown tags, bad colours and closing tags with
    // nothing open. Colours form a stack, so closing an inner one brings back the outer; bold
    // needs only a depth.
    bool Tag(std::string_view tag) {
        if (tag == "b") {
            boldDepth++;
        } else if (tag == "/b") {
            if (boldDepth == 0) return false;
            boldDepth--;
        } else if (tag.starts_with("color=#")) {
            auto c = ParseHexColor(tag.substr(7));
            if (!c) return false;
            colors.push_back(*c);
        } else if (tag == "/color") {
            if (colors.empty()) return false;
            colors.pop_back();
        } else {
            return false;
        }
        return true;
    }

    RichText Take() { return std::move(result); }

private:
    // A multi-byte character whose first byte was counted within the limit stays whole.
    bool Visible() const { return limit < 0 || result.characterCount <= limit; }

    RichText result;
    std::vector<Color> colors;
    int boldDepth = 0;
    bool baseBold;
    int limit;
};

} // namespace

RichText RichText::Parse(std::string_view text, bool markup, bool bold, int maxVisibleCharacters) {
    Builder b(bold, maxVisibleCharacters);
    size_t i = 0;
    while (i < text.size()) {
        size_t open = markup ? text.find('<', i) : std::string_view::npos;
        if (open == std::string_view::npos) {
            b.Append(text.substr(i));
            break;
        }
        b.Append(text.substr(i, open - i));
        size_t close = text.find('>', open);
        if (close != std::string_view::npos && b.Tag(text.substr(open + 1, close - open - 1))) {
            i = close + 1;
        } else {
            // Only the bracket is taken as text and the search resumes right behind it, so in "1 <
            // 2 <b>x</b>" the real tag is still found.
            b.Append("<");
            i = open + 1;
        }
    }
    return b.Take();
}

std::string RichText::PlainText() const {
    std::string out;
    for (size_t l = 0; l < lines.size(); ++l) {
        if (l > 0) out += '\n';
        for (const auto& run : lines[l].runs)
            out += run.text;
    }
    return out;
}

} // namespace tf::engine
