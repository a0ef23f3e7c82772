#include "framework/data/JsonProblem.h"

#include "framework/data/JsonPositions.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace tf::JsonProblem {

namespace {

struct Position {
    int line = 1;
    int column = 1;
};

Position PositionAt(std::string_view text, size_t offset) {
    Position at;
    for (size_t i = 0; i < std::min(offset, text.size()); ++i) {
        if (text[i] == '\n') {
            at.line++;
            at.column = 1;
        } else {
            at.column++;
        }
    }
    return at;
}

constexpr auto kNowhere = std::string_view::npos;

// The place the key is written as a key (quoted, then a colon after any blanks), the first one at or
// after `from`.
size_t FindKey(std::string_view text, const std::string& key, size_t from = 0) {
    std::string quoted = "\"" + key + "\"";
    for (auto at = text.find(quoted, from); at != kNowhere; at = text.find(quoted, at + 1)) {
        auto after = text.find_first_not_of(" \t\r\n", at + quoted.size());
        if (after != kNowhere && text[after] == ':') return at;
    }
    return kNowhere;
}

// The offset of a line and column as JsonPositions counts them (columns in characters).
size_t OffsetOf(std::string_view text, JsonPositions::Position at) {
    size_t offset = 0;
    for (int line = 1; line < at.Line && offset != kNowhere; ++line)
        if ((offset = text.find('\n', offset)) != kNowhere) ++offset;
    for (int column = 1; offset < text.size(); ++offset) {
        bool continuation = (static_cast<unsigned char>(text[offset]) & 0xC0) == 0x80;
        if (!continuation && column++ == at.Column) return offset;
    }
    return kNowhere;
}

bool IsIndex(const std::string& part) {
    return !part.empty() &&
           std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The library names a nested field by its pointer, "(/EnemyStrategies/1/MergeChance) ...". Each key
// of it is looked for inside the value that holds it, so an earlier entry of a list that leaves the
// key out does not shift the place to a later one. An index names no key: the key before it stands.
size_t FindPath(std::string_view text, const std::string& field, std::string& message) {
    if (!message.starts_with("(/")) return FindKey(text, field);
    auto close = message.find(") ");
    if (close == std::string::npos) return FindKey(text, field);
    std::string path = message.substr(1, close - 1);
    message.erase(0, close + 2);
    JsonPositions positions(text);
    size_t at = kNowhere;
    for (size_t begin = 1, end; begin <= path.size(); begin = end + 1) {
        end = std::min(path.find('/', begin), path.size());
        std::string part = path.substr(begin, end - begin);
        if (IsIndex(part)) continue;
        JsonPositions::Position holder = positions.Of(path.substr(0, begin - 1));
        if (holder.Line == 0) break;
        if (size_t key = FindKey(text, part, OffsetOf(text, holder)); key != kNowhere) at = key;
    }
    return at;
}

// The rest of the line from an offset, to show next to the position.
std::string LineText(std::string_view text, size_t offset) {
    offset = std::min(offset, text.size());
    auto end = text.find('\n', offset);
    std::string_view line = text.substr(offset, end == std::string_view::npos ? end : end - offset);
    auto last = line.find_last_not_of(" \t\r");
    line = last == std::string_view::npos ? std::string_view{} : line.substr(0, last + 1);
    constexpr size_t kShown = 40;
    return line.size() > kShown ? std::string(line.substr(0, kShown)) + "..." : std::string(line);
}

} // namespace

std::string PlainMessage(const nlohmann::json::exception& e) {
    std::string message = e.what();
    // "[json.exception.type_error.302] ..."
    if (auto close = message.find("] ");
        message.starts_with("[json.exception.") && close != std::string::npos)
        message.erase(0, close + 2);
    // "parse error at line 1, column 2: ..."
    if (message.starts_with("parse error"))
        if (auto colon = message.find(": "); colon != std::string::npos) message.erase(0, colon + 2);
    if (message.starts_with("syntax error while parsing ")) message.erase(0, 13);
    return message;
}

DataProblem FromParseError(const std::string& file, std::string_view text,
                           const nlohmann::json::parse_error& e) {
    // The library counts the byte after the one it stopped at.
    size_t offset = e.byte > 0 ? e.byte - 1 : 0;
    Position at = PositionAt(text, offset);
    return {file, at.line, at.column, LineText(text, offset), PlainMessage(e)};
}

DataProblem FromFieldError(const std::string& file, std::string_view text, const std::string& field,
                           const nlohmann::json::exception& e) {
    constexpr int kKeyNotFound = 403;
    std::string message = PlainMessage(e);
    if (e.id == kKeyNotFound && !message.starts_with("(/"))
        return {file, 0, 0, "", field + ": the field is missing"};
    size_t offset = FindPath(text, field, message);
    message = field + ": " + message;
    if (offset == kNowhere) return {file, 0, 0, "", message};
    Position at = PositionAt(text, offset);
    return {file, at.line, at.column, LineText(text, offset), message};
}

} // namespace tf::JsonProblem
