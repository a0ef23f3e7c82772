/*
 * Checks reading, writing, deleting and setting aside files in the data folder. Writes go to a
 * temporary file that then takes the place of the target, and several tests follow from that: a
 * failed write leaves the old content, links are replaced rather than followed, and nothing
 * temporary remains. Failures come back as a false or empty result with the reason in the error
 * text.
 */
#include "engine/storage/DataFolder.h"

#include "engine/core/Clock.h"

#include "engine/storage/StorageFixture.h"
#include "support/FileSizeLimit.h"

#include <algorithm>
#include <iterator>
#include <sys/stat.h>
#include <vector>

using tf::engine::DataFolder;

namespace {

using DataFolderTest = StorageFixture;

TEST_F(DataFolderTest, CreatesReadsAndDeletesFiles) {
    std::string error;
    EXPECT_EQ(DataFolder::Path(), folder);
    EXPECT_FALSE(DataFolder::Exists("notes.bin"));
    // The length is given because the text would otherwise end at the zero byte. All four bytes
    // must come back.
    std::string bytes("a\0b\xff", 4);
    ASSERT_TRUE(DataFolder::Write("notes.bin", bytes, error)) << error;
    EXPECT_TRUE(DataFolder::Exists("notes.bin"));
    EXPECT_EQ(DataFolder::Read("notes.bin", error), bytes);
    ASSERT_TRUE(DataFolder::Write("notes.bin", "second", error)) << error;
    EXPECT_EQ(DataFolder::Read("notes.bin", error), "second");
    // Counts the entries of the folder; the empty braces are the end iterator.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1)
        << "no temporary file is left";
    EXPECT_TRUE(DataFolder::Delete("notes.bin", error));
    EXPECT_FALSE(DataFolder::Exists("notes.bin"));
    // Deleting a file that is already gone counts as success.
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
    {
        // "new" has three bytes and the limit is two. The block ends the limit before the folder
        // is examined.
        FileSizeLimit fullDisk(2);
        EXPECT_FALSE(DataFolder::Write("state.txt", "new", error));
    }
    // The error names the temporary file, which shows that the write failed before state.txt was
    // touched. "File too large" is the system's own text for EFBIG.
    EXPECT_NE(error.find("state.txt.tmp-"), std::string::npos) << error;
    EXPECT_NE(error.find("File too large"), std::string::npos) << error;
    EXPECT_EQ(ReadRaw("state.txt"), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1)
        << "the temporary file is gone";
}

// A link planted where a temporary file would go, or where the file itself stands, in a folder that
// others can write to: the write never goes through it.
TEST_F(DataFolderTest, PlantedLinksAreNeverWrittenThrough) {
    WriteRaw("victim", "not yours");
    for (const char* planted : {"state.txt.tmp", "state.txt.tmp-AAAAAA", "state.txt"}) {
        SCOPED_TRACE(planted);
        // In the third round state.txt is left over from the second, and create_symlink throws if
        // the name is taken.
        std::filesystem::remove(folder / planted);
        std::filesystem::create_symlink(folder / "victim", folder / planted);
        std::string error;
        ASSERT_TRUE(DataFolder::Write("state.txt", "mine", error)) << error;
        EXPECT_EQ(ReadRaw("victim"), "not yours");
        EXPECT_EQ(ReadRaw("state.txt"), "mine");
        // is_symlink looks at the name itself, not at what it points to, so this tells a replaced
        // link from a followed one.
        EXPECT_FALSE(std::filesystem::is_symlink(folder / "state.txt")) << "the link is replaced";
        std::filesystem::remove(folder / planted);
    }
}

TEST_F(DataFolderTest, NewFilesAreTheUsersOwn) {
    std::string error;
    ASSERT_TRUE(DataFolder::Write("state.txt", "mine", error)) << error;
    struct stat info;
    ASSERT_EQ(stat((folder / "state.txt").c_str(), &info), 0);
    // The mask keeps the group and other bits: mode 0600 gives 0, while 0644 would give 044.
    EXPECT_EQ(info.st_mode & 0077, 0u) << "neither the group nor others may read a save";
}

// One run after the other, a second apart at least; two in the same second both stay.
TEST_F(DataFolderTest, UnreadableFilesAreKeptAsideTheLastFewOnly) {
    // From here until UseSystem the test moves the time itself with Advance.
    tf::engine::Clock::Set(tf::engine::Clock::Now());
    std::vector<std::string> kept;
    WriteRaw("state.txt", "same second");
    std::string sameSecondError;
    ASSERT_TRUE(DataFolder::KeepAside("state.txt", sameSecondError));
    for (int i = 0; i < DataFolder::KeptAsideCount + 2; ++i) {
        // The first round does not advance, so copy 0 falls into the same second as the file set
        // aside above.
        if (i > 0) tf::engine::Clock::Advance(std::chrono::seconds(1));
        WriteRaw("state.txt", "copy " + std::to_string(i));
        std::string error;
        auto aside = DataFolder::KeepAside("state.txt", error);
        ASSERT_TRUE(aside) << error;
        EXPECT_TRUE(aside->filename().string().starts_with("state.txt.unreadable-")) << *aside;
        EXPECT_FALSE(DataFolder::Exists("state.txt"));
        kept.push_back(aside->filename().string());
    }
    std::vector<std::string> left;
    for (auto& entry : std::filesystem::directory_iterator(folder))
        left.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order. Because kept is in order of making, the comparison
    // also requires that the names sort by age.
    std::sort(left.begin(), left.end());
    // With a count of 3, say, copies 0 to 4 are made and 2, 3 and 4 stay.
    EXPECT_EQ(left, std::vector<std::string>(kept.end() - DataFolder::KeptAsideCount, kept.end()));
    EXPECT_EQ(ReadRaw(left.back()), "copy " + std::to_string(DataFolder::KeptAsideCount + 1));
    std::string error;
    EXPECT_FALSE(DataFolder::KeepAside("state.txt", error)) << "nothing to keep";
    EXPECT_FALSE(error.empty());
    // The clock is shared by the whole process, so later tests need the real one back.
    tf::engine::Clock::UseSystem();
}

TEST_F(DataFolderTest, WriteIntoAFolderThatCannotExistFails) {
    WriteRaw("blocker", "a file where a folder should be");
    std::string error;
    // Takes a full path, unlike Write, which takes a name inside the data folder.
    EXPECT_FALSE(DataFolder::WriteAtomically(folder / "blocker" / "state.txt", "new", error));
    EXPECT_FALSE(error.empty());
}

} // namespace
