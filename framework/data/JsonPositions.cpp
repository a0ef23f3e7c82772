/*
 * Scans a JSON text once and records the line and column at which each value starts, keyed by JSON
 * pointer. The constructor runs a recursive walk: Value notes the position and hands containers to
 * Object or Array, which call Value again with a longer pointer. Every advance goes through Step,
 * so offset, line and column stay in agreement. Of then only looks up the finished map.
 */
#include "framework/data/JsonPositions.h"

#include <vector>

namespace tf {

namespace {

// Walks the text once, keeping the pointer of the value being read: for each open container its
// pointer, and for an array the index of its next element.
class Walker {
public:
    Walker(std::string_view text, std::unordered_map<std::string, JsonPositions::Position>& out)
        : text(text), out(out) {}

    void Run() { Value(""); }

private:
    void Value(const std::string& pointer) {
        Blanks();
        if (at >= text.size()) return;
        // Stored after the blanks and before the value's first character is consumed, so the place
        // is that of the value itself. The root is stored under the empty pointer, and a key
        // repeated in one object overwrites the earlier place.
        out[pointer] = {line, column};
        char c = text[at];
        if (c == '{') return Object(pointer);
        if (c == '[') return Array(pointer);
        if (c == '"') return (void)String();
        while (at < text.size() && !IsDelimiter(text[at]))
            Step();
    }

    void Object(const std::string& pointer) {
        Step(); // {
        for (;;) {
            Blanks();
            if (at >= text.size() || text[at] == '}') break;
            if (text[at] == ',') {
                Step();
                continue;
            }
            std::string key = String();
            Blanks();
            if (at < text.size() && text[at] == ':') Step();
            Value(pointer + "/" + Escaped(key));
        }
        if (at < text.size()) Step();
    }

    void Array(const std::string& pointer) {
        Step(); // [
        for (int index = 0;;) {
            Blanks();
            if (at >= text.size() || text[at] == ']') break;
            if (text[at] == ',') {
                Step();
                continue;
            }
            // The index grows with values, not commas, so [5, 7] gives /0 and /1 under the array's
            // pointer.
            Value(pointer + "/" + std::to_string(index++));
        }
        if (at < text.size()) Step();
    }

    // The raw text between the quotes; escapes are kept as written (keys of assets have none).
    std::string String() {
        Step(); // "
        std::string value;
        while (at < text.size() && text[at] != '"') {
            // A backslash takes the next character with it, so an escaped quote does not end the
            // string.
            if (text[at] == '\\' && at + 1 < text.size()) {
                value += text[at];
                Step();
            }
            value += text[at];
            Step();
        }
        if (at < text.size()) Step();
        return value;
    }

    // Pointers reserve / and ~, so the key a/b is stored as a~1b and cannot be taken for b inside
    // a.
    static std::string Escaped(const std::string& key) {
        std::string escaped;
        for (char c : key)
            escaped += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
        return escaped;
    }

    static bool IsDelimiter(char c) {
        return c == ',' || c == '}' || c == ']' || c == ' ' || c == '\t' || c == '\n' || c == '\r';
    }

    void Blanks() {
        while (at < text.size() &&
               (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r'))
            Step();
    }

    // Reads text[at] unchecked, so callers first make sure that at is inside the text.
    void Step() {
        // Columns count characters: UTF-8 continuation bytes add none.
        if (text[at] == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) {
            ++column;
        }
        ++at;
    }

    std::string_view text;
    std::unordered_map<std::string, JsonPositions::Position>& out;
    size_t at = 0;
    int line = 1;
    int column = 1;
};

} // namespace

JsonPositions::JsonPositions(std::string_view text) {
    Walker(text, positions).Run();
}

JsonPositions::Position JsonPositions::Of(const std::string& pointer) const {
    auto it = positions.find(pointer);
    return it == positions.end() ? Position{} : it->second;
}

} // namespace tf
