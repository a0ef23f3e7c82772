#pragma once

#include "app/CommandLine.h"
#include "framework/core/Singleton.h"
#include "game/combat/CameraHighlightLink.h"
#include "game/combat/MatchPauseLink.h"

#include <optional>
#include <string>
#include <vector>

namespace tf::app::testing {

// The command line as the executable would get it, after its name.
inline std::optional<Options> Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "tickforge");
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

// What a run of the executable starts with: no singleton, link or held state from an earlier run.
inline void StartOverAsAFreshProcess() {
    Singletons::ResetAllForTests();
    MatchPauseLink::Reset();
    CameraHighlightLink::Reset();
}

} // namespace tf::app::testing
