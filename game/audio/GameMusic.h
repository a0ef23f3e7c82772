#pragma once

#include "engine/audio/AudioClip.h"

#include <string>

namespace tf {

// The two music pieces, each eight bars of melody, bass and drums written to loop without a seam:
// a calm clockwork tune for the menu and a driving one for the match.
class GameMusic {
public:
    static constexpr const char* MenuId = "music_menu";
    static constexpr const char* CombatId = "music_combat";

    static engine::AudioClipPtr Menu(const std::string& name);
    static engine::AudioClipPtr Combat(const std::string& name);
};

} // namespace tf
