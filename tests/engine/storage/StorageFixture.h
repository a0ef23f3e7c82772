#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

// A fresh data folder per test and an engine on it that can be restarted like a new run.
class StorageFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "tickforge-storage-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        tf::engine::Log::ClearCaptured();
        Start();
    }
    void TearDown() override {
        engine.reset();
        std::filesystem::remove_all(folder);
    }
    void Start() {
        tf::engine::EngineConfig config;
        config.dataDir = folder;
        engine =
            std::make_unique<tf::engine::Engine>(std::make_unique<tf::engine::HeadlessBackend>(), config);
    }
    void Restart() {
        engine.reset();
        Start();
    }
    void WriteRaw(const std::string& name, const std::string& bytes) {
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }
    std::string ReadRaw(const std::string& name) {
        std::ifstream in(folder / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path folder;
    std::unique_ptr<tf::engine::Engine> engine;
};
