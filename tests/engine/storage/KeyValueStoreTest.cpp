/*
 * Checks that the key-value store keeps flushed entries over a restart and copes with broken,
 * missing and half written files. Changes live in memory until Flush writes them as one JSON
 * object, so most tests set, flush, restart and read again. A file that cannot be read is set
 * aside at the first flush instead of being overwritten.
 */
#include "engine/storage/KeyValueStore.h"

#include "engine/storage/StorageFixture.h"
#include "support/FileSizeLimit.h"

#include <iterator>
#include <vector>

using tf::engine::KeyValueStore;
using tf::engine::Log;

namespace {

class KeyValueStoreTest : public StorageFixture {
protected:
    // Asks for the store anew at each call, since Restart replaces the engine and a kept reference
    // would point at the old store.
    KeyValueStore& Store() { return KeyValueStore::Current(); }
};

TEST_F(KeyValueStoreTest, FlushedEntriesSurviveARestart) {
    // Quotes need escaping in JSON, and the last two bytes are one UTF-8 character.
    Store().SetString("name", "Ada \"the\" \xc3\xa9");
    Store().SetString("empty", "");
    ASSERT_TRUE(Store().Flush());
    // Set after the flush and lost on restart: ending an engine does not save by itself.
    Store().SetString("late", "never flushed");
    Restart();
    EXPECT_EQ(Store().GetString("name"), "Ada \"the\" \xc3\xa9");
    EXPECT_TRUE(Store().HasKey("empty"));
    // A key with an empty value is present, so the fallback is not used.
    EXPECT_EQ(Store().GetString("empty", "fallback"), "");
    EXPECT_FALSE(Store().HasKey("late"));
    EXPECT_EQ(Store().GetString("late", "fallback"), "fallback");
}

TEST_F(KeyValueStoreTest, DeletesKeysOneByOneOrAll) {
    Store().SetString("a", "1");
    Store().SetString("b", "2");
    Store().SetString("c", "3");
    Store().DeleteKey("b");
    // Deleting a key that is not there does nothing.
    Store().DeleteKey("missing");
    EXPECT_TRUE(Store().HasKey("a"));
    EXPECT_FALSE(Store().HasKey("b"));
    ASSERT_TRUE(Store().Flush());
    Restart();
    EXPECT_EQ(Store().GetString("c"), "3");
    Store().DeleteAll();
    EXPECT_FALSE(Store().HasKey("a"));
    // DeleteAll, too, reaches the file only through a flush.
    ASSERT_TRUE(Store().Flush());
    Restart();
    EXPECT_FALSE(Store().HasKey("a"));
    EXPECT_FALSE(Store().HasKey("c"));
}

// The broken file may still be mended by hand: the first flush keeps it aside, never over it.
TEST_F(KeyValueStoreTest, BrokenFileStartsEmptyIsReportedAndKeptAside) {
    struct Case {
        const char* name;
        std::string content;
    };
    // The second case is valid JSON of the wrong shape, and the third has a number where text is
    // required. All three must lose the whole content, not load parts of it.
    const Case cases[] = {
        {"not json", "{\"a\":\"1\""},
        {"not an object", "[\"a\"]"},
        {"a value that is not text", "{\"a\":1}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The engine ends before the file is replaced, so that the new one reads the broken
        // content.
        engine.reset();
        WriteRaw(KeyValueStore::FileName, c.content);
        // Forgets earlier messages, or the error of the previous case would satisfy the check
        // below.
        Log::ClearCaptured();
        Start();
        EXPECT_FALSE(Store().HasKey("a"));
        EXPECT_TRUE(Log::WasLogged("Key-value store", spdlog::level::err));
        Store().SetString("b", "2");
        EXPECT_TRUE(Store().Flush());
        std::vector<std::string> aside;
        for (auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().filename().string().starts_with("keyvalue.json.unreadable-"))
                aside.push_back(ReadRaw(entry.path().filename().string()));
        EXPECT_EQ(aside, std::vector<std::string>{c.content});
        EXPECT_EQ(ReadRaw(KeyValueStore::FileName), R"({"b":"2"})");
        // The store is sound again after the first flush, so this one must not set its own file
        // aside: two entries remain, the store and the one copy.
        Store().SetString("b", "3");
        EXPECT_TRUE(Store().Flush());
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 2) << "kept aside once";
        // Clears the copy for the next case, which expects to find exactly one.
        for (auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().filename().string().starts_with("keyvalue.json.unreadable-"))
                std::filesystem::remove(entry.path());
    }
}

// A broken file removed by hand before the first flush leaves nothing to keep aside: the store saves
// as usual instead of failing at every flush.
TEST_F(KeyValueStoreTest, BrokenFileRemovedBeforeTheFlushIsNoReasonNotToSave) {
    engine.reset();
    WriteRaw(KeyValueStore::FileName, "{\"a\":");
    Start();
    std::filesystem::remove(folder / KeyValueStore::FileName);
    Store().SetString("b", "2");
    EXPECT_TRUE(Store().Flush());
    EXPECT_EQ(ReadRaw(KeyValueStore::FileName), R"({"b":"2"})");
    // The single entry is the new store file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1) << "nothing kept aside";
}

TEST_F(KeyValueStoreTest, WriteTornByACrashLeavesTheLastFlush) {
    Store().SetString("state", "old");
    ASSERT_TRUE(Store().Flush());
    // What a crash in the middle of the next flush leaves behind.
    auto torn = std::string(KeyValueStore::FileName) + ".tmp-x8Yz0Q";
    // DataFolderLock would clear a name of this form. The last check still finds the file, so
    // neither Restart nor Flush may remove it.
    WriteRaw(torn, "{\"state\":\"ne");
    Restart();
    EXPECT_EQ(Store().GetString("state"), "old");
    Store().SetString("state", "new");
    ASSERT_TRUE(Store().Flush());
    Restart();
    EXPECT_EQ(Store().GetString("state"), "new");
    EXPECT_EQ(ReadRaw(torn), "{\"state\":\"ne") << "a new flush never reuses an old temporary file";
}

TEST_F(KeyValueStoreTest, FailedFlushIsReportedAndKeepsTheOldFile) {
    Store().SetString("state", "old");
    ASSERT_TRUE(Store().Flush());
    Store().SetString("state", "new");
    {
        // {"state":"new"} is 15 bytes, well over the limit of 4.
        FileSizeLimit fullDisk(4);
        EXPECT_FALSE(Store().Flush());
    }
    EXPECT_TRUE(Log::WasLogged("Key-value store not written", spdlog::level::err));
    // Drops the "new" still held in memory, so the next read shows what the file contains.
    Restart();
    EXPECT_EQ(Store().GetString("state"), "old");
}

} // namespace
