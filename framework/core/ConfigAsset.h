#pragma once

#include "engine/core/Log.h"
#include "engine/storage/Resources.h"

#include <nlohmann/json.hpp>

#include <string>

namespace tf {

// A configuration asset is a JSON file under resources/config, read into a plain struct whose
// member initialisers are the defaults. Every field is required: a missing or mistyped one is
// logged with the file and the field's path, and the struct keeps its defaults.
// Give the struct a from_json, usually NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Type, fields...).
template <class T>
bool LoadConfigAsset(const std::string& name, T& out) {
    std::string path = "config/" + name + ".json";
    auto text = engine::Resources::ReadText(path);
    if (!text) {
        engine::Log::Error("Configuration asset {} is missing", path);
        return false;
    }
    try {
        T loaded = nlohmann::json::parse(*text).get<T>();
        out = std::move(loaded);
        return true;
    } catch (const nlohmann::json::exception& e) {
        engine::Log::Error("Configuration asset {}: {}", path, e.what());
        return false;
    }
}

} // namespace tf
