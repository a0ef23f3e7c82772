#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/HeadlessBackend.h"
#include "framework/core/Singleton.h"
#include "framework/data/DataLoader.h"
#include "game/config/GameData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

// The shipped resources with a fresh save folder; Restart starts over as a new run of the game would.
class ShippedDataFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "tickforge-config-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        saveFolder = pattern;
        tf::Singletons::ResetAllForTests();
        tf::engine::Log::ClearCaptured();
        Start();
    }
    void TearDown() override {
        engine.reset();
        tf::Singletons::ResetAllForTests();
        std::filesystem::remove_all(saveFolder);
    }
    void Start() {
        tf::engine::EngineConfig config;
        config.dataDir = saveFolder;
        config.resourcesDir = TICKFORGE_TEST_RESOURCES;
        engine =
            std::make_unique<tf::engine::Engine>(std::make_unique<tf::engine::HeadlessBackend>(), config);
    }
    void Restart() {
        engine.reset();
        tf::Singletons::ResetAllForTests();
        Start();
    }
    static void UseLanguage(const std::string& code) {
        tf::DataLoader::SetLanguageSource([code] { return code; });
        tf::DataLoader::Instance().ReloadLocalizationData();
    }
    static void ResetLanguage() {
        tf::DataLoader::SetLanguageSource([] { return std::string("en"); });
    }

    std::filesystem::path saveFolder;
    std::unique_ptr<tf::engine::Engine> engine;
};
