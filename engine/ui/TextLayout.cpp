/*
 * Breaks parsed text into lines that fit a width and cuts it for typewriter effects, keeping the
 * colour and weight of every run. Wrap splits each line into stretches of spaces and of other
 * characters, measures them and moves a word down when it would overflow. Limit works on finished
 * lines and measures nothing.
 */
#include "engine/ui/TextLayout.h"

#include <utility>
#include <vector>

namespace tf::engine {

namespace {

// UTF-8 gives the second and later bytes of a character the top bits 10: 0xA9 matches, the letter
// A (0x41) does not.
bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

void Append(TextLine& line, const TextRun& run) {
    if (run.text.empty()) return;
    if (!line.runs.empty() && line.runs.back().color == run.color && line.runs.back().bold == run.bold)
        line.runs.back().text += run.text;
    else
        line.runs.push_back(run);
}

float Width(const TextLine& line, Graphics& graphics, const TextStyle& style) {
    RichText one;
    one.lines.push_back(line);
    return graphics.MeasureText(one, style).x;
}

// A line cut into stretches of spaces and of everything else, each in one look.
struct Piece {
    TextRun run;
    bool space = false;
};

std::vector<Piece> Split(const TextLine& line) {
    std::vector<Piece> pieces;
    for (const auto& run : line.runs)
        for (char c : run.text) {
            bool space = c == ' ';
            // A change of look also ends a piece, so a word with one bold letter is several
            // pieces, which Wrap joins again before measuring.
            if (pieces.empty() || pieces.back().space != space || pieces.back().run.color != run.color ||
                pieces.back().run.bold != run.bold)
                pieces.push_back({{{}, run.color, run.bold}, space});
            pieces.back().run.text += c;
        }
    return pieces;
}

} // namespace

RichText TextLayout::Wrap(const RichText& text, float maxWidth, Graphics& graphics, const TextStyle& style) {
    RichText out;
    out.characterCount = text.characterCount;
    for (const auto& line : text.lines) {
        std::vector<Piece> pieces = Split(line);
        TextLine current;
        float width = 0;
        TextLine spaces;
        for (size_t i = 0; i < pieces.size();) {
            if (pieces[i].space) {
                // Held back until the next word shows whether they stay on this line or meet a
                // break.
                Append(spaces, pieces[i++].run);
                continue;
            }
            TextLine word;
            while (i < pieces.size() && !pieces[i].space)
                Append(word, pieces[i++].run);
            float wordWidth = Width(word, graphics, style);
            float spaceWidth = spaces.runs.empty() ? 0 : Width(spaces, graphics, style);
            // With maxWidth 100, a line of 60, a space of 10 and a word of 40 make 110, so the
            // word moves down. An empty line takes its word however wide.
            if (!current.runs.empty() && width + spaceWidth + wordWidth > maxWidth) {
                out.lines.push_back(std::move(current));
                current = {};
                width = 0;
                if (!spaces.runs.empty()) {
                    spaces.runs.front().text.erase(0, 1); // this space is now the line break
                    TextLine rest;
                    // Of three spaces at a break, one is gone and two open the new line, counting
                    // towards its width. Append drops a run left empty.
                    for (const auto& run : spaces.runs)
                        Append(rest, run);
                    if (!rest.runs.empty()) width = Width(rest, graphics, style);
                    spaces = std::move(rest);
                }
            } else {
                width += spaceWidth;
            }
            for (const auto& run : spaces.runs)
                Append(current, run);
            for (const auto& run : word.runs)
                Append(current, run);
            spaces = {};
            width += wordWidth;
        }
        // Trailing spaces have no word to decide for them; they stay on the last line unmeasured,
        // which keeps the character count.
        for (const auto& run : spaces.runs)
            Append(current, run);
        // Also reached with no pieces at all, so a blank line stays a blank line.
        out.lines.push_back(std::move(current));
    }
    return out;
}

RichText TextLayout::Limit(const RichText& text, int maxVisibleCharacters) {
    if (maxVisibleCharacters < 0) return text;
    RichText out;
    out.characterCount = text.characterCount;
    int count = 0;
    for (size_t l = 0; l < text.lines.size(); ++l) {
        // Lines "ab" and "cd" with a limit of 3 show only "ab": the break is the third character
        // and c the fourth.
        if (l > 0) count++;
        TextLine shown;
        for (const auto& run : text.lines[l].runs) {
            TextRun part{{}, run.color, run.bold};
            for (char c : run.text) {
                // Continuation bytes leave the count alone, so a character is shown or hidden with
                // all its bytes.
                if (!IsContinuationByte(c)) count++;
                if (count <= maxVisibleCharacters) part.text += c;
            }
            Append(shown, part);
        }
        out.lines.push_back(std::move(shown));
    }
    return out;
}

} // namespace tf::engine
