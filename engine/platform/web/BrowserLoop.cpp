#include "engine/platform/web/BrowserLoop.h"

#include "engine/runtime/Engine.h"

#include <emscripten.h>

#include <string>

// The page shows which scene is open (and its browser test waits for it) and how long each frame's
// work took, which the frame interval alone does not tell once the display's rate holds it.
// clang-format off
EM_JS(void, tickforge_report_frame, (const char* scene, double workMilliseconds), {
    const name = UTF8ToString(scene);
    if (document.body.dataset.scene !== name) document.body.dataset.scene = name;
    if (Module.onFrame) Module.onFrame(workMilliseconds);
});
// clang-format on

namespace tf::engine {

namespace {

void Report(const std::string& scene, double workMilliseconds) {
    tickforge_report_frame(scene.c_str(), workMilliseconds);
}

void Frame(void* argument) {
    auto& engine = *static_cast<Engine*>(argument);
    double start = emscripten_get_now();
    engine.Step();
    Report(engine.scenes.ActiveSceneName(), emscripten_get_now() - start);
    if (engine.QuitRequested()) emscripten_cancel_main_loop();
}

} // namespace

void RunInBrowser(std::unique_ptr<Engine> engine) {
    // Unwinding to the browser instead would run the destructors of everything on the stack.
    static std::unique_ptr<Engine> running;
    running = std::move(engine);
    emscripten_set_main_loop_arg(Frame, running.get(), 0, false);
}

} // namespace tf::engine
