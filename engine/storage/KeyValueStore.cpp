/*
 * Keeps string pairs in memory between one load, in the constructor, and the writes made by Flush;
 * setting and deleting touch memory only. unreadableOnDisk links the two ends: loading sets it
 * when the file exists but cannot be used, and Flush must then move that file, if it is still
 * there, out of the way before writing.
 */
#include "engine/storage/KeyValueStore.h"

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

#include <nlohmann/json.hpp>

namespace tf::engine {

KeyValueStore& KeyValueStore::Current() {
    return Context::Current().System<KeyValueStore>();
}

KeyValueStore::KeyValueStore() {
    // No file yet is the normal first start: nothing is logged and the flag stays false.
    if (!DataFolder::Exists(FileName)) return;
    std::string error;
    auto text = DataFolder::Read(FileName, error);
    if (!text) {
        Log::Error("Key-value store unreadable, starting empty: {}", error);
        unreadableOnDisk = true;
        return;
    }
    try {
        auto json = nlohmann::json::parse(*text);
        if (!json.is_object())
            throw nlohmann::json::type_error::create(302, "the top level is not an object", &json);
        for (auto& [key, value] : json.items())
            entries[key] = value.get<std::string>();
    } catch (const nlohmann::json::exception& e) {
        Log::Error("Key-value store {} is broken, starting empty: {}", FileName, e.what());
        // A value that is not a string throws halfway through the loop: with {"a":"x","b":1}, a is
        // already stored when b fails, and clearing keeps such a partial load from being used.
        entries.clear();
        unreadableOnDisk = true;
    }
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& fallback) const {
    auto it = entries.find(key);
    // The fallback is for missing keys only; a stored empty string is returned as it is.
    return it == entries.end() ? fallback : it->second;
}

void KeyValueStore::SetString(const std::string& key, const std::string& value) {
    entries[key] = value;
}

bool KeyValueStore::HasKey(const std::string& key) const {
    return entries.contains(key);
}

void KeyValueStore::DeleteKey(const std::string& key) {
    entries.erase(key);
}

void KeyValueStore::DeleteAll() {
    entries.clear();
}

bool KeyValueStore::Flush() {
    // Text that is not valid UTF-8 is stored with replacement characters rather than lost.
    std::string text = nlohmann::json(entries).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::string error;
    // Gone since it was read (removed by hand): nothing is left to keep.
    if (unreadableOnDisk && !DataFolder::Exists(FileName)) unreadableOnDisk = false;
    if (unreadableOnDisk) {
        // What could not be read may still be mended by hand: it is never written over.
        auto aside = DataFolder::KeepAside(FileName, error);
        if (!aside) {
            Log::Error("Key-value store not written, the unreadable one stays in place: {}", error);
            return false;
        }
        Log::Warning("The unreadable key-value store was kept as {}", aside->string());
        // Cleared only once the rename has succeeded, so after a failed one the next Flush tries
        // again, and after a good one later calls write directly.
        unreadableOnDisk = false;
    }
    if (DataFolder::Write(FileName, text, error)) return true;
    Log::Error("Key-value store not written: {}", error);
    return false;
}

} // namespace tf::engine
