/*
 * Gives data tests an engine whose resources come from a scratch folder, plus helpers that write
 * files into it. Singletons are reset before and after each test, so a loader made in one test
 * does not carry its data into the next. A test writes its files first and only then asks for the
 * singleton that reads them.
 */
#pragma once

#include "engine/core/Log.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/ScratchFolder.h"
#include "framework/core/Singleton.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A fresh resource folder per test, to write sheets into, and an engine reading from it.
class DataFolderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        folder = scratch.emplace().path;
        tf::Singletons::ResetAllForTests();
        tf::engine::Log::ClearCaptured();
        tf::engine::EngineConfig config;
        config.resourcesDir = folder;
        config.dataDir = folder / "save";
        engine =
            std::make_unique<tf::engine::Engine>(std::make_unique<tf::engine::HeadlessBackend>(), config);
    }
    void TearDown() override {
        // Released in reverse of use: the engine first, then the singletons, and last the folder
        // that both relied on.
        engine.reset();
        tf::Singletons::ResetAllForTests();
        scratch.reset();
    }
    // path is relative to the resource folder, extension included.
    void Write(const std::string& path, const std::string& text) {
        // Opening an output stream does not create missing folders.
        std::filesystem::create_directories((folder / path).parent_path());
        // Binary mode keeps line breaks exactly as given, which the sheet tests depend on. The
        // temporary stream closes at the end of the statement, so the file is complete when Write
        // returns.
        std::ofstream(folder / path, std::ios::binary) << text;
    }
    // The separator goes between entries only, because one at the end would read back as an extra
    // empty entry.
    void WriteList(const std::string& name, const std::vector<std::string>& entries) {
        std::string text;
        for (size_t i = 0; i < entries.size(); ++i)
            text += (i ? "\n\x1e" : "") + entries[i];
        Write("Data/Localization/" + name + ".txt", text);
    }

    std::optional<tf::engine::ScratchFolder> scratch;
    std::filesystem::path folder;
    std::unique_ptr<tf::engine::Engine> engine;
};
