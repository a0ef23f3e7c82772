#pragma once

#include "app/CommandLine.h"

namespace tf::app {

// Sets up the engine for the chosen backend, registers the scenes and runs until quit.
int RunGame(const Options& options);

} // namespace tf::app
