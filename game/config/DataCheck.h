#pragma once

#include "framework/data/DataProblem.h"

#include <vector>

namespace tf {

// Everything wrong with the shipped data, for the designer who has just edited a sheet: every problem
// the data loader meets (in all its registered parts), the configuration assets, the localisation
// lists of every configured language, and what the sheets must agree on with each other.
class DataCheck {
public:
    // Reads with a fresh data loader and configuration.
    static std::vector<DataProblem> FindProblems();
};

} // namespace tf
