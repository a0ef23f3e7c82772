/*
 * Gives storage tests a data folder of their own and a headless engine that uses it, plus direct
 * access to the raw files. Restart builds a second engine on the same folder.
 */
#pragma once

#include "engine/core/Log.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

// A fresh data folder per test and an engine on it that can be restarted like a new run.
class StorageFixture : public ::testing::Test {
protected:
    void SetUp() override {
        folder = scratch.emplace().path;
        tf::engine::Log::ClearCaptured();
        Start();
    }
    // The engine goes first, so it is no longer there when its folder is removed.
    void TearDown() override {
        engine.reset();
        scratch.reset();
    }
    void Start() {
        tf::engine::EngineConfig config;
        config.dataDir = folder;
        engine =
            std::make_unique<tf::engine::Engine>(std::make_unique<tf::engine::HeadlessBackend>(), config);
    }
    void Restart() {
        // Without this reset, Start would build the new engine while the old one still lived.
        engine.reset();
        Start();
    }
    void WriteRaw(const std::string& name, const std::string& bytes) {
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }
    // A missing file reads as an empty string, just like an empty one.
    std::string ReadRaw(const std::string& name) {
        std::ifstream in(folder / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::optional<tf::engine::ScratchFolder> scratch;
    std::filesystem::path folder;
    std::unique_ptr<tf::engine::Engine> engine;
};
