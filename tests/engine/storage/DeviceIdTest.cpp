/*
 * Checks that an installation gets one random looking identifier, kept in its data folder and read
 * back later. DeviceId::Get works for the current engine, so the tests switch folders by starting
 * another engine beside the one of the fixture; the newest becomes current.
 */
#include "engine/storage/DeviceId.h"

#include "engine/storage/StorageFixture.h"

#include <algorithm>

using tf::engine::DeviceId;

namespace {

using DeviceIdTest = StorageFixture;

// Accepts exactly 32 hexadecimal digits, with capital letters refused.
bool IsHex32(const std::string& id) {
    return id.size() == 32 &&
           std::all_of(id.begin(), id.end(), [](char c) { return std::isxdigit(c) && !std::isupper(c); });
}

TEST_F(DeviceIdTest, MadeOnceAndKeptInTheDataFolder) {
    std::string id = DeviceId::Get();
    EXPECT_TRUE(IsHex32(id)) << id;
    // The file holds the bare identifier, without a line break.
    EXPECT_EQ(ReadRaw(DeviceId::FileName), id);
    Restart();
    EXPECT_EQ(DeviceId::Get(), id);
}

TEST_F(DeviceIdTest, KeptIdentifierIsUsedAndABrokenOneReplaced) {
    auto other = folder / "other";
    std::filesystem::create_directories(other);
    std::ofstream(other / DeviceId::FileName) << "0123456789abcdef0123456789abcdef";
    auto broken = folder / "broken";
    std::filesystem::create_directories(broken);
    std::ofstream(broken / DeviceId::FileName) << "not an identifier";

    tf::engine::EngineConfig config;
    config.dataDir = other;
    {
        // Its block ends this engine before the next one starts with the broken folder.
        tf::engine::Engine e(std::make_unique<tf::engine::HeadlessBackend>(), config);
        EXPECT_EQ(DeviceId::Get(), "0123456789abcdef0123456789abcdef");
    }
    config.dataDir = broken;
    tf::engine::Engine e(std::make_unique<tf::engine::HeadlessBackend>(), config);
    std::string id = DeviceId::Get();
    EXPECT_TRUE(IsHex32(id)) << id;
    // A second call must return the replacement, not make another; the file is then read to see
    // that it was saved as well.
    EXPECT_EQ(DeviceId::Get(), id);
    std::ifstream in(broken / DeviceId::FileName);
    std::string kept;
    in >> kept;
    EXPECT_EQ(kept, id);
}

TEST_F(DeviceIdTest, DifferentInstallationsGetDifferentIdentifiers) {
    std::string first = DeviceId::Get();
    auto second = folder / "second";
    tf::engine::EngineConfig config;
    config.dataDir = second;
    tf::engine::Engine e(std::make_unique<tf::engine::HeadlessBackend>(), config);
    EXPECT_NE(DeviceId::Get(), first);
}

} // namespace
