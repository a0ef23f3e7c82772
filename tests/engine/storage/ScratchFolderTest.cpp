/*
 * Checks that each scratch folder is a new, empty directory that disappears with its contents, and
 * that failing to make one throws.
 */
#include "engine/storage/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using tf::engine::ScratchFolder;

namespace {

TEST(ScratchFolderTest, IsNewAndEmptyAndGoesWithEverythingInIt) {
    // Copied out so the path can still be looked up once the inner scope has destroyed both
    // folders.
    std::filesystem::path kept;
    {
        ScratchFolder a, b;
        kept = a.path;
        EXPECT_NE(a.path, b.path);
        ASSERT_TRUE(std::filesystem::is_directory(a.path));
        EXPECT_TRUE(std::filesystem::is_empty(a.path));
        std::filesystem::create_directories(a.path / "save");
        std::ofstream(a.path / "save" / "savefile.sav") << "state";
    }
    EXPECT_FALSE(std::filesystem::exists(kept));
}

TEST(ScratchFolderTest, ThrowsRatherThanGiveNoFolder) {
    ScratchFolder parent;
    EXPECT_THROW(ScratchFolder(parent.path / "missing"), std::filesystem::filesystem_error);
}

} // namespace
