#pragma once

#include "engine/core/Context.h"

#include <map>
#include <string>

namespace tf::engine {

// The persistent key-value store: string values by string key, kept in memory and written to
// one file of the data folder by Flush. A file that cannot be read is reported and the store
// starts empty, so the game always starts; the first Flush keeps that file aside before writing.
class KeyValueStore : public EngineSystem {
public:
    static constexpr const char* FileName = "keyvalue.json";

    // The store of the running engine, loaded on first use.
    static KeyValueStore& Current();

    KeyValueStore();

    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Writes every entry; a failure is logged, answered false and leaves the old file as it was.
    bool Flush();

private:
    std::map<std::string, std::string, std::less<>> entries;
    bool unreadableOnDisk = false;
};

} // namespace tf::engine
