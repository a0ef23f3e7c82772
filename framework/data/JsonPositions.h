#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace tf {

// Where each value of a JSON text starts, by its JSON pointer ("/EnemyStrategies/2/MergeChance"), so a
// problem found in a parsed asset can name its line and column. The text must already have parsed.
class JsonPositions {
public:
    struct Position {
        int Line = 0;   // 1-based; 0 when the pointer names no value of the text
        int Column = 0; // 1-based
    };

    explicit JsonPositions(std::string_view text);
    Position Of(const std::string& pointer) const;

private:
    std::unordered_map<std::string, Position> positions;
};

} // namespace tf
