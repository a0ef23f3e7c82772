#pragma once

#include "framework/core/Singleton.h"

#include <string>
#include <vector>

namespace tf {

// The names of the generated players of the league tables: distinct single CamelCase words in several
// languages, none of them the player's own "YOU".
class MultiplayerNames : public Singleton<MultiplayerNames> {
public:
    MultiplayerNames();

    const std::vector<std::string>& Names() const { return multiplayerNames; }
    // A name drawn uniformly from the list with the game's shared random draws; repeats happen.
    const std::string& Generate() const;

private:
    std::vector<std::string> multiplayerNames;
};

} // namespace tf
