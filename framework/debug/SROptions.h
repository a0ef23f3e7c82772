#pragma once

#include "engine/sdk/DebugConsole.h"

#include <vector>

namespace tf {

// The operations the debug console offers for testing, by category: soft currency, a progress reset,
// a test crash, the ad mediation SDK's debugger, the adverts and the no-ads purchase on demand, and
// every registered scene, so that a scene added to the game is reachable from the console as it is.
class SROptions {
public:
    static constexpr int64_t GainedSC = 2147483647;
    static constexpr const char* TestExceptionMessage = "test exception please ignore";
    static constexpr const char* DebugPlacement = "debug_console";

    static SROptions& Current();
    // Hands the options to the running engine's console.
    static void Install();

    void GainSC();
    // Forgets every saved value, writes the empty save and quits; nothing is written after.
    void ResetProgress();
    [[noreturn]] void ThrowTestExceptions();
    void ShowMediationDebugger();

    std::vector<engine::DebugConsole::Option> Options();
};

} // namespace tf
