#include "game/match/MatchSounds.h"

#include "framework/audio/AudioController.h"

#include <algorithm>

namespace tf {

namespace {
std::vector<std::string>& Requests() {
    static std::vector<std::string> played;
    return played;
}
} // namespace

void MatchSounds::Play(const std::string& id) {
    Requests().push_back(id);
    if (AudioController* audio = AudioController::Instance()) audio->Play2DAudioClip(id, false);
}

const std::vector<std::string>& MatchSounds::Played() {
    return Requests();
}

int MatchSounds::PlayedCount(const std::string& id) {
    return static_cast<int>(std::count(Requests().begin(), Requests().end(), id));
}

void MatchSounds::ClearPlayed() {
    Requests().clear();
}

} // namespace tf
