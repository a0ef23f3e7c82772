/*
 * Joins file, line and cell into one message prefix, skipping the line or column part whose number
 * is 0.
 */
#include "framework/data/DataProblem.h"

#include <fmt/format.h>

namespace tf {

std::string DataProblem::ToString() const {
    std::string where = File;
    if (Line > 0) where += fmt::format(" line {}", Line);
    if (Column > 0) where += fmt::format(", column {} '{}'", Column, Text);
    return where + ": " + Message;
}

} // namespace tf
