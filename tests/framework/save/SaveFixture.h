#pragma once

#include "support/FreshEngineFixture.h"

#include "engine/storage/KeyValueStore.h"
#include "framework/save/Database.h"
#include "framework/save/NrbfStream.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

// The save singletons on a fresh data folder.
class SaveFixture : public FreshEngineFixture {
protected:
    tf::Database& Db() { return tf::Database::Instance(); }
    tf::engine::KeyValueStore& Store() { return tf::engine::KeyValueStore::Current(); }

    std::filesystem::path SaveFile() const { return folder / "savefile.sav"; }
    void WriteSaveFile(const std::string& bytes) { std::ofstream(SaveFile(), std::ios::binary) << bytes; }
    std::string ReadSaveFileBytes() const {
        std::ifstream in(SaveFile(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    // The JSON text inside the save file, or "unreadable".
    std::string SavedJson() const {
        std::string error;
        return tf::NrbfStream::Read(ReadSaveFileBytes(), error).value_or("unreadable");
    }
    // The key-value copy as it is on disk, not as the running store holds it.
    std::string KeyValueCopyOnDisk() {
        tf::engine::KeyValueStore fresh;
        return fresh.GetString(tf::Database::KeyValueCopyKey);
    }
};
