#pragma once

#include <string>

namespace tf {

// One thing wrong in a shipped data file, with where it is, so a designer can go straight to it.
struct DataProblem {
    std::string File;
    int Line = 0;   // 1-based; 0 when the whole file is at fault
    int Column = 0; // 1-based; 0 when no single cell is
    std::string Text;
    std::string Message;

    // "Data/Game_Data/UNITS line 4, column 3 'abc': not an int (baseDamage)"
    std::string ToString() const;
};

} // namespace tf
