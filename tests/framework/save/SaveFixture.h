#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/storage/KeyValueStore.h"
#include "framework/core/Singleton.h"
#include "framework/save/Database.h"
#include "framework/save/NrbfStream.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

// A fresh data folder per test, an engine on it and the save singletons, which Restart throws
// away so the next use starts over like a new run of the game.
class SaveFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "tickforge-save-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        tf::Singletons::ResetAllForTests();
        tf::engine::Log::ClearCaptured();
        Start();
    }
    void TearDown() override {
        engine.reset();
        tf::Singletons::ResetAllForTests();
        std::filesystem::remove_all(folder);
    }
    void Start() {
        tf::engine::EngineConfig config;
        config.dataDir = folder;
        config.resourcesDir = resources;
        engine =
            std::make_unique<tf::engine::Engine>(std::make_unique<tf::engine::HeadlessBackend>(), config);
    }
    void Restart() {
        engine.reset();
        tf::Singletons::ResetAllForTests();
        Start();
    }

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

    std::filesystem::path folder;
    std::filesystem::path resources;
    std::unique_ptr<tf::engine::Engine> engine;
};
