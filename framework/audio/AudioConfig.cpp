/*
 * Turns the sound asset's JSON into a lookup from sound id to clip list and answers queries on it.
 * Parsing fills the asset's list, Initialize copies the playable entries into a map owned by the
 * current engine context, and the static queries read that map alone.
 */
#include "framework/audio/AudioConfig.h"

#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Context.h"
#include "engine/core/Log.h"

namespace tf {

void from_json(const nlohmann::json& j, AudioMap& map) {
    // Read first, since the error below names the sound by it; a missing key makes at() throw.
    j.at("id").get_to(map.id);
    map.audioClip.clear();
    for (const auto& name : j.at("audioClip").get<std::vector<std::string>>()) {
        if (auto clip = engine::AudioClipLibrary::Get(name))
            map.audioClip.push_back(std::move(clip));
        else
            engine::Log::Error("AudioConfig: sound \"{}\" names the unknown clip \"{}\"", map.id, name);
    }
    map.index = 0;
}

void from_json(const nlohmann::json& j, AudioConfig& config) {
    j.at("AudioClips").get_to(config.AudioClips);
}

void AudioConfig::Initialize() {
    for (const AudioMap& entry : AudioClips) {
        if (entry.audioClip.empty()) {
            engine::Log::Error("AudioConfig: sound \"{}\" has no clip", entry.id);
            continue;
        }
        // The map holds a copy, so the play position advances there and not in AudioClips.
        GetCache().insert_or_assign(entry.id, entry);
    }
}

namespace {
struct AudioLookup {
    std::unordered_map<std::string, AudioMap> byId;
};
} // namespace

std::unordered_map<std::string, AudioMap>& AudioConfig::GetCache() {
    return engine::Context::Current().Owned<AudioLookup>().byId;
}

bool AudioConfig::ContainsAudio(const std::string& id) {
    return GetCache().contains(id);
}

AudioMap* AudioConfig::GetAudio(const std::string& id) {
    auto found = GetCache().find(id);
    return found == GetCache().end() ? nullptr : &found->second;
}

} // namespace tf
