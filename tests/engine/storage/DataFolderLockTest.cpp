/*
 * Checks that a data folder has one holder at a time, within a process and between two, and that
 * refusals give a reason. Take returns an empty result on failure, fills the error text and, if
 * asked, says whether the folder is in use or unusable. It also clears temporary files that
 * interrupted writers left behind.
 */
#include "engine/storage/DataFolderLock.h"

#include "engine/storage/StorageFixture.h"

#include <csignal>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

using tf::engine::DataFolderLock;

namespace {

const std::string kLockName = "game.lock";

using DataFolderLockTest = StorageFixture;

TEST_F(DataFolderLockTest, OneHolderAtATimeAndTheSecondIsToldWho) {
    std::string error;
    auto first = DataFolderLock::Take(folder, kLockName, error);
    ASSERT_TRUE(first) << error;
    // Starts at the other value, so that InUse can only come from Take.
    auto refusal = DataFolderLock::Refusal::Unusable;
    // The refusal must work within one process too, which fcntl record locks would not give: they
    // never conflict with their own process.
    EXPECT_FALSE(DataFolderLock::Take(folder, kLockName, error, &refusal));
    EXPECT_EQ(refusal, DataFolderLock::Refusal::InUse);
    EXPECT_NE(error.find("in use by process " + std::to_string(getpid())), std::string::npos) << error;
    first.reset();
    EXPECT_TRUE(DataFolderLock::Take(folder, kLockName, error)) << error;
}

// The other holder is a real second process, which the system unlocks for good when it is killed.
TEST_F(DataFolderLockTest, AnotherProcessHoldsItUntilItEnds) {
    // The child reports through this pipe once it has tried the lock, so the parent does not try
    // too early.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string error;
        auto lock = DataFolderLock::Take(folder, kLockName, error);
        // A failure is sent as 0, so the parent gets an answer either way and does not wait on
        // read.
        char held = lock ? 1 : 0;
        if (write(ready[1], &held, 1) != 1) _exit(1);
        pause();
        // Leaves with _exit so that the child never returns into the test runner or clears the
        // folder it shares with the parent.
        _exit(0);
    }
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    ASSERT_EQ(held, 1);
    std::string error;
    EXPECT_FALSE(DataFolderLock::Take(folder, kLockName, error));
    EXPECT_NE(error.find("process " + std::to_string(child)), std::string::npos) << error;
    kill(child, SIGKILL);
    // Until the child has really ended it may still hold the lock, so the next Take has to wait
    // for this.
    waitpid(child, nullptr, 0);
    EXPECT_TRUE(DataFolderLock::Take(folder, kLockName, error)) << error;
    close(ready[0]);
    close(ready[1]);
}

TEST_F(DataFolderLockTest, TakingItClearsWhatKilledWritersLeft) {
    WriteRaw("savefile.sav", "kept");
    WriteRaw("savefile.sav.tmp-Ab3dE9", "torn");
    WriteRaw("keyvalue.json.tmp-000000", "torn");
    WriteRaw("notes.tmp-short", "kept: not one of ours");
    std::string error;
    auto lock = DataFolderLock::Take(folder, kLockName, error);
    ASSERT_TRUE(lock) << error;
    std::set<std::string> left;
    for (auto& entry : std::filesystem::directory_iterator(folder))
        left.insert(entry.path().filename().string());
    // What goes are names ending in .tmp- and six characters. "short" has five, so that file
    // stays, and the lock file itself is new.
    EXPECT_EQ(left, (std::set<std::string>{"savefile.sav", "notes.tmp-short", kLockName}));
}

TEST_F(DataFolderLockTest, AnUnusableFolderIsRefusedWithTheReason) {
    WriteRaw("victim", "not yours");
    std::filesystem::create_directory(folder / "linked");
    std::filesystem::create_symlink(folder / "victim", folder / "linked" / kLockName);
    struct Case {
        std::filesystem::path folder;
        const char* mentioned;
    } cases[] = {
        {folder / "victim", "cannot"},    // a file where the folder should be
        {folder / "linked", "lock file"}, // a link planted where the lock file goes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.string());
        std::string error;
        // Preset to the wrong answer, so each case shows that Take sets it.
        auto refusal = DataFolderLock::Refusal::InUse;
        EXPECT_FALSE(DataFolderLock::Take(c.folder, kLockName, error, &refusal));
        EXPECT_EQ(refusal, DataFolderLock::Refusal::Unusable);
        EXPECT_NE(error.find(c.mentioned), std::string::npos) << error;
    }
    // Following the link to write the lock file would have changed this content.
    EXPECT_EQ(ReadRaw("victim"), "not yours");
}

} // namespace
