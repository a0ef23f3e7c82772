#pragma once

#include "engine/core/Log.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/ScratchFolder.h"
#include "framework/core/Singleton.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

// A fresh data folder per test and a headless engine on it; Restart throws the engine and every
// singleton away so the next use starts over like a new run of the game.
class FreshEngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        folder = scratch.emplace().path;
        tf::Singletons::ResetAllForTests();
        tf::engine::Log::ClearCaptured();
        Start();
    }
    void TearDown() override {
        engine.reset();
        tf::Singletons::ResetAllForTests();
        scratch.reset();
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

    std::optional<tf::engine::ScratchFolder> scratch;
    std::filesystem::path folder;    // the data folder
    std::filesystem::path resources; // empty: the engine's default
    std::unique_ptr<tf::engine::Engine> engine;
};
