#pragma once

#include <memory>

namespace tf::engine {

class Engine;

// A page may not block: the browser calls each frame from its animation frames instead of a loop.
// Keeps the engine for the page's lifetime and returns at once; the caller returns from main().
void RunInBrowser(std::unique_ptr<Engine> engine);

} // namespace tf::engine
