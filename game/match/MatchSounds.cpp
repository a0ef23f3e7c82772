#include "game/match/MatchSounds.h"

#include "engine/core/Context.h"
#include "framework/audio/AudioController.h"

#include <algorithm>

namespace tf {

namespace {
// Enough for any test to read back; a long session does not grow it without end.
constexpr size_t kKept = 256;

struct History {
    std::deque<std::string> played;
};

std::deque<std::string>& Requests() {
    return engine::Context::Current().Owned<History>().played;
}
} // namespace

void MatchSounds::Play(const std::string& id) {
    auto& played = Requests();
    if (played.size() >= kKept) played.pop_front();
    played.push_back(id);
    if (AudioController* audio = AudioController::Instance()) audio->Play2DAudioClip(id, false);
}

const std::deque<std::string>& MatchSounds::Played() {
    return Requests();
}

int MatchSounds::PlayedCount(const std::string& id) {
    return static_cast<int>(std::count(Requests().begin(), Requests().end(), id));
}

void MatchSounds::ClearPlayed() {
    Requests().clear();
}

} // namespace tf
