#pragma once

#include "engine/audio/AudioClip.h"
#include "framework/core/IRequiresInitScriptable.h"
#include "framework/core/StaticScriptable.h"

#include <nlohmann/json.hpp>

#include <string>
#include <unordered_map>
#include <vector>

namespace tf {

// A sound id and the clips it plays in turn. In the asset, clips are named by the engine's clip library.
struct AudioMap {
    std::string id;
    std::vector<engine::AudioClipPtr> audioClip;
    int index = 0; // next clip to play
};
// Unknown clip names are logged and left out, so one typo silences one clip, not the game.
void from_json(const nlohmann::json& j, AudioMap& map);

// Which clips every sound id of the game plays.
class AudioConfig : public StaticScriptable<AudioConfig>, public IRequiresInitScriptable {
public:
    std::vector<AudioMap> AudioClips;

    // Adds this asset's ids to the lookup of the running engine; a later id replaces an earlier one.
    // An id left with no clip is logged and not added: there is nothing it could play.
    void Initialize() override;

    static std::unordered_map<std::string, AudioMap>& GetCache();
    static bool ContainsAudio(const std::string& id);
    // nullptr when the id is not configured.
    static AudioMap* GetAudio(const std::string& id);
};
void from_json(const nlohmann::json& j, AudioConfig& config);

} // namespace tf
