#include "engine/storage/DataFolder.h"

#include "engine/storage/StorageFixture.h"

using tf::engine::DataFolder;

namespace {

using DataFolderTest = StorageFixture;

TEST_F(DataFolderTest, CreatesReadsAndDeletesFiles) {
    std::string error;
    EXPECT_EQ(DataFolder::Path(), folder);
    EXPECT_FALSE(DataFolder::Exists("notes.bin"));
    std::string bytes("a\0b\xff", 4);
    ASSERT_TRUE(DataFolder::Write("notes.bin", bytes, error)) << error;
    EXPECT_TRUE(DataFolder::Exists("notes.bin"));
    EXPECT_EQ(DataFolder::Read("notes.bin", error), bytes);
    ASSERT_TRUE(DataFolder::Write("notes.bin", "second", error)) << error;
    EXPECT_EQ(DataFolder::Read("notes.bin", error), "second");
    EXPECT_FALSE(std::filesystem::exists(folder / "notes.bin.tmp"));
    EXPECT_TRUE(DataFolder::Delete("notes.bin", error));
    EXPECT_FALSE(DataFolder::Exists("notes.bin"));
    EXPECT_TRUE(DataFolder::Delete("notes.bin", error));
}

TEST_F(DataFolderTest, ReadingAMissingFileGivesTheReason) {
    std::string error;
    EXPECT_FALSE(DataFolder::Read("missing.bin", error));
    EXPECT_NE(error.find("missing.bin"), std::string::npos);
}

TEST_F(DataFolderTest, WriteMakesTheFolderFirst) {
    std::filesystem::remove_all(folder);
    std::string error;
    ASSERT_TRUE(DataFolder::Write("first.txt", "hello", error)) << error;
    EXPECT_EQ(ReadRaw("first.txt"), "hello");
}

TEST_F(DataFolderTest, FailedWriteKeepsTheOldContent) {
    std::string error;
    ASSERT_TRUE(DataFolder::Write("state.txt", "old", error));
    std::filesystem::create_directory(folder / "state.txt.tmp");
    EXPECT_FALSE(DataFolder::Write("state.txt", "new", error));
    EXPECT_NE(error.find("state.txt.tmp"), std::string::npos);
    EXPECT_EQ(ReadRaw("state.txt"), "old");
}

TEST_F(DataFolderTest, WriteIntoAFolderThatCannotExistFails) {
    WriteRaw("blocker", "a file where a folder should be");
    std::string error;
    EXPECT_FALSE(DataFolder::WriteAtomically(folder / "blocker" / "state.txt", "new", error));
    EXPECT_FALSE(error.empty());
}

} // namespace
