#pragma once

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <optional>
#include <string>

namespace tf {

// Base of every configuration asset, so a registry can hold assets of any type and find them by type.
class ConfigAsset {
public:
    virtual ~ConfigAsset() = default;
};

// The parsed JSON of resources/<path>; nothing (logged) when the file is missing or is not JSON.
std::optional<nlohmann::json> ReadConfigJson(const std::string& path);

// A configuration asset is a JSON file under resources/config, read into a plain struct whose
// member initialisers are the defaults. Every field is required: a missing or mistyped one is
// logged with the file and the field's path, and the struct keeps its defaults.
// Give the struct a from_json, usually NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Type, fields...).
template <class T>
bool LoadConfigAsset(const std::string& name, T& out) {
    std::string path = "config/" + name + ".json";
    auto json = ReadConfigJson(path);
    if (!json) return false;
    try {
        T loaded = json->get<T>();
        out = std::move(loaded);
        return true;
    } catch (const std::exception& e) {
        // A hand-written from_json may throw more than JSON errors; none of them may escape a frame.
        engine::Log::Error("Configuration asset {}: {}", path, e.what());
        return false;
    }
}

} // namespace tf
