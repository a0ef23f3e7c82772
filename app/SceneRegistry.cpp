/*
 * Loads five configuration assets into one registry object for each scene it registers, and checks
 * the asset files for problems. RegisterScene wraps a scene's builder so that Build has put the
 * registry and the audio controller in place before the builder runs. The checking half stands
 * apart: FindProblems reads the JSON itself, converts it to its type and looks up the names
 * inside, without touching a registry. Those lookups go to the clip library, the current engine's
 * templates and the localised texts, so all three must be filled before it runs.
 */
#include "app/SceneRegistry.h"

#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/Resources.h"
#include "framework/ads/AdNetworkManager.h"
#include "framework/audio/AudioConfig.h"
#include "framework/audio/AudioController.h"
#include "framework/contextui/ContextUIConfig.h"
#include "framework/core/PrefabConfig.h"
#include "framework/core/ScriptableInstance.h"
#include "framework/core/VFXConfig.h"
#include "framework/data/DataLoader.h"
#include "framework/dialog/DialogDataManager.h"
#include "framework/iap/IAPConfig.h"
#include "framework/services/InternetConnectivityCheck.h"
#include "framework/services/NotificationsManager.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <memory>

namespace tf::app {

namespace {

using Json = nlohmann::json;
using Problems = std::vector<DataProblem>;

// "AudioConfig" becomes "config/AudioConfig.json". Check reads from this path and puts the same
// string in its reports, so a problem names the file that was read.
std::string FileOf(const std::string& name) {
    return "config/" + name + ".json";
}

// T must derive from ConfigAsset, since the pointer is returned as one. The object is filled in
// place and returned whatever came of the load, so the registry never receives a null entry from
// here.
template <class T>
std::shared_ptr<ConfigAsset> Load(const std::string& name) {
    auto asset = std::make_shared<T>();
    LoadConfigAsset(name, *asset);
    return asset;
}

// Each name at json[list][i][field] (a string or a list of them) must be known.
void CheckNames(const std::string& file, const Json& json, const char* list, const char* field,
                const char* what, const std::function<bool(const std::string&)>& known, Problems& problems) {
    // The JSON must already have converted to its type: at() throws on a missing key, and Check
    // calls this outside its try block.
    const Json& entries = json.at(list);
    for (size_t i = 0; i < entries.size(); ++i) {
        const Json& names = entries[i].at(field);
        auto check = [&](const std::string& name, const std::string& path) {
            if (!known(name))
                problems.push_back({file, 0, 0, name, fmt::format("{}: no {} \"{}\"", path, what, name)});
        };
        // The second entry of AudioClips gives "/AudioClips/1/audioClip". When the field is a
        // list, the position in it is added, as in "/prefabs/0/prefabs/2".
        std::string path = fmt::format("/{}/{}/{}", list, i, field);
        if (names.is_string())
            check(names.get<std::string>(), path);
        else
            for (size_t j = 0; j < names.size(); ++j)
                check(names[j].get<std::string>(), fmt::format("{}/{}", path, j));
    }
}

// Only whether the key was found matters; the text itself is dropped.
bool IsText(const std::string& key) {
    std::string text;
    return DataLoader::Instance().TryGetLocalized(key, text);
}

// Every page's title and text must be a localisation key.
void CheckDialogTexts(const std::string& file, const Json& json, Problems& problems) {
    const Json& dialogs = json.at("DialogDatas");
    for (size_t i = 0; i < dialogs.size(); ++i) {
        const Json& pages = dialogs[i].at("Texts");
        for (size_t j = 0; j < pages.size(); ++j)
            for (const char* field : {"Title", "Description"}) {
                std::string key = pages[j].at(field).get<std::string>();
                if (!IsText(key))
                    problems.push_back(
                        {file, 0, 0, key,
                         fmt::format("/DialogDatas/{}/Texts/{}/{}: no text \"{}\"", i, j, field, key)});
            }
    }
}

// Needs a current engine whose templates are already registered, or valid names would be reported
// as unknown.
bool IsTemplate(const std::string& id) {
    return engine::Engine::Current().templates.Has(id);
}

// Reads the asset as the registry does, then checks what it names.
template <class T>
void Check(const std::string& name, Problems& problems,
           const std::function<void(const std::string&, const Json&, Problems&)>& references) {
    std::string file = FileOf(name);
    auto text = engine::Resources::ReadText(file);
    if (!text) {
        problems.push_back({file, 0, 0, "", "the asset is missing"});
        return;
    }
    // With exceptions turned off, bad JSON comes back as a discarded value instead of throwing.
    Json json = Json::parse(*text, nullptr, false);
    if (json.is_discarded()) return;
    try {
        // The converted value is not used. The conversion is run for the exception it throws on a
        // field of the wrong type, whose message becomes the problem's text.
        [[maybe_unused]] T typed = json.get<T>();
    } catch (const std::exception& e) {
        problems.push_back({file, 0, 0, "", e.what()});
        return;
    }
    references(file, json, problems);
}

} // namespace

void SceneRegistry::RegisterScene(engine::SceneManager& scenes, const std::string& name,
                                  std::function<void()> build) {
    // The builder is moved into the closure because it runs later, after this function's argument
    // is gone.
    scenes.Register(name, [build = std::move(build)] {
        Build();
        build();
    });
}

ScriptableInstance& SceneRegistry::Build() {
    // A new kind of asset needs an entry here and a matching Check in FindProblems, as the two
    // lists are kept by hand.
    std::vector<std::shared_ptr<ConfigAsset>> assets{
        Load<AudioConfig>("AudioConfig"), Load<PrefabConfig>("PrefabConfig"), Load<VFXConfig>("VFXConfig"),
        Load<ContextUIConfig>("ContextUIConfig"), Load<DialogDataManager>("DialogDataManager")};
    // The registry is added before the audio controller, so the controller joins a scene that
    // already has its configuration.
    auto* registry =
        engine::GameObject::Create("ScriptableInstance")->AddComponent<ScriptableInstance>(assets);
    engine::GameObject::Create("AudioController")->AddComponent<AudioController>();
    return *registry;
}

std::vector<DataProblem> SceneRegistry::FindProblems() {
    Problems problems;
    auto sound = [](const std::string& name) { return engine::AudioClipLibrary::Has(name); };
    Check<AudioConfig>("AudioConfig", problems,
                       [&](const std::string& file, const Json& json, Problems& out) {
                           CheckNames(file, json, "AudioClips", "audioClip", "sound", sound, out);
                       });
    Check<PrefabConfig>("PrefabConfig", problems,
                        [](const std::string& file, const Json& json, Problems& out) {
                            CheckNames(file, json, "prefabs", "prefabs", "template", IsTemplate, out);
                        });
    Check<VFXConfig>("VFXConfig", problems, [](const std::string& file, const Json& json, Problems& out) {
        CheckNames(file, json, "map", "prefabs", "template", IsTemplate, out);
    });
    Check<ContextUIConfig>("ContextUIConfig", problems,
                           [](const std::string& file, const Json& json, Problems& out) {
                               CheckNames(file, json, "map", "ContextUi", "template", IsTemplate, out);
                           });
    // The services' settings name nothing else.
    auto none = [](const std::string&, const Json&, Problems&) {};
    // The asset's name is not always that of its type: AdNetworkSettings is read from
    // AdNetworkManager.json. Build does not load these four service assets.
    Check<AdNetworkSettings>("AdNetworkManager", problems, none);
    Check<IAPConfig>("IAPConfig", problems, none);
    Check<ConnectivitySettings>("InternetConnectivityCheck", problems, none);
    Check<NotificationsSettings>("NotificationsManager", problems, none);
    Check<DialogDataManager>("DialogDataManager", problems, CheckDialogTexts);
    return problems;
}

void SceneRegistry::ReportProblems() {
    for (const DataProblem& problem : FindProblems())
        engine::Log::Error("{}", problem.ToString());
}

} // namespace tf::app
