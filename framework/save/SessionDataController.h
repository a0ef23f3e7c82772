#pragma once

namespace tf {

// Records the local time of the very first start of the game.
class SessionDataController {
public:
    static constexpr const char* FirstSessionStartTimeKey = "first_session_start_time";

    // Run once per process, before the first scene loads.
    static void OnBeforeSceneLoadRuntimeMethod();
};

} // namespace tf
