/*
 * Runs Database through whole save cycles: values are set, written with ForceWriteSave, and read
 * back after Restart has begun a new run on the same folder. Each save lands in two places, the
 * save file and a copy in the key-value store, and many tests damage or remove one to see which of
 * them the next start uses. Such tests drop the engine first, change the disk, and only then
 * restart, since loading belongs to the start. Besides the values, the tests check the captured
 * log and the notices queued for the player, and both have to be emptied between cases.
 */
#include "framework/save/Database.h"

#include "NrbfBuilder.h"
#include "SaveFixture.h"
#include "framework/save/DateTime.h"
#include "framework/save/SaveNotices.h"
#include "support/FileSizeLimit.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <vector>

using tf::Database;
using tf::DateTime;
using tf::NrbfStream;
using tf::engine::Log;

namespace {

// Has one text and one integer field, so that record tests can break either type. The initializer
// of Score does not stand in for a missing JSON field: a saved Rank without Score is refused.
struct Rank {
    std::string Name;
    int Score = 0;
};
TF_SAVED_RECORD(Rank, Name, Score)

struct League {
    // Nests records in a list, so a bad number inside one Rank has to refuse the whole League.
    std::vector<Rank> Rows;
    std::vector<int> Days;
    float Drift = 0;
};
TF_SAVED_RECORD(League, Rows, Days, Drift)

class DatabaseTest : public SaveFixture {
protected:
    // Starts a run whose save file holds the given JSON text.
    void RestartWithSavedJson(const std::string& json) {
        // The old run has to be over before its file is replaced; Restart then loads exactly these
        // bytes.
        engine.reset();
        WriteSaveFile(NrbfStream::Write(json));
        Restart();
    }

    template <class T>
    struct ReadCase {
        const char* saved;         // the JSON of the saved value
        std::optional<T> expected; // empty: the read fails and answers the default
    };
    template <class T>
    void ExpectReads(std::initializer_list<ReadCase<T>> cases, T fallback) {
        // A new run is started for each case, so every value is read from saved JSON and not from
        // something set in memory. For the saved text 5 the file holds {"k":{"value":5}}.
        for (const auto& c : cases) {
            SCOPED_TRACE(c.saved);
            RestartWithSavedJson(std::string(R"({"k":{"value":)") + c.saved + "}}");
            // Cleared after the restart, so that neither loading nor an earlier case can supply
            // the error looked for below.
            Log::ClearCaptured();
            EXPECT_EQ(Db().GetData<T>("k", fallback), c.expected.value_or(fallback));
            // The error has to appear exactly when the read fails. This matters where the expected
            // value equals the fallback, as in the bool case "true" with the fallback true: there
            // the value alone cannot tell a good read from a failed one.
            EXPECT_EQ(Log::WasLogged("'k' cannot be read as the requested type", spdlog::level::err),
                      !c.expected.has_value());
        }
    }
    // A good state in both copies, then a save file with other bytes.
    void SaveCoinsThenBreakTheFile(const std::string& bytes) {
        // The value 42 goes into both the file and the key-value copy, and only the file is
        // replaced afterwards. A 42 read after the restart can therefore have come from nowhere
        // but the copy. A failed ASSERT leaves just this helper, and the calling test goes on.
        Db().SetData("coins", 42, true);
        ASSERT_TRUE(Db().ForceWriteSave());
        engine.reset();
        WriteSaveFile(bytes);
        // Cleared before the restart here, because the messages the callers look for are logged
        // while the broken file is loaded.
        Log::ClearCaptured();
        Restart();
    }
};

TEST_F(DatabaseTest, UnsavedValueLivesOnlyForThisRun) {
    Db().SetData("run_only", 7, false);
    Db().SetData("kept", 1, true);
    // Within the run a value set with false reads like any other; the flag decides only whether it
    // is written.
    EXPECT_EQ(Db().GetData("run_only", 0), 7);
    ASSERT_TRUE(Db().ForceWriteSave());
    EXPECT_EQ(SavedJson(), R"({"kept":{"value":1}})");
    Restart();
    // The default -1 differs from the 7 set before, so a value that leaked into the save would
    // show.
    EXPECT_EQ(Db().GetData("run_only", -1), -1);
    EXPECT_EQ(Db().GetData("kept", -1), 1);
}

TEST_F(DatabaseTest, KeyOnceSavedIsSavedWithItsLatestValue) {
    Db().SetData("k", 1, true);
    // Passing false does not take the key out of the save once it was set with true: the new value
    // 2 is what gets written.
    Db().SetData("k", 2, false);
    ASSERT_TRUE(Db().ForceWriteSave());
    Restart();
    EXPECT_EQ(Db().GetData("k", 0), 2);
    // After a load both dictionaries hold their own wrapper; a write must reach the saved one too.
    Db().SetData("k", 3, false);
    ASSERT_TRUE(Db().ForceWriteSave());
    Restart();
    EXPECT_EQ(Db().GetData("k", 0), 3);
}

TEST_F(DatabaseTest, SavedTextIsCompactWithOneWrapperPerKey) {
    Db().SetData("a", true, true);
    Db().SetData("b", 5, true);
    // Above the 32-bit range, so the number has to be written from a 64-bit value without being
    // cut.
    Db().SetData("c", int64_t{5000000000}, true);
    // The float has to be written in its short form 0.1, not with the digits that widening it to
    // double would bring up (0.10000000149...).
    Db().SetData("d", 0.1f, true);
    Db().SetData("e", "x", true);
    Db().SetData("f", std::vector<std::string>{"b", "a"}, true);
    ASSERT_TRUE(Db().ForceWriteSave());
    std::string expected =
        R"({"a":{"value":true},"b":{"value":5},"c":{"value":5000000000},"d":{"value":0.1},)"
        R"("e":{"value":"x"},"f":{"value":["b","a"]}})";
    EXPECT_EQ(SavedJson(), expected);
    // The copy holds the same text as the file, character for character, which is why a start can
    // use either one.
    EXPECT_EQ(KeyValueCopyOnDisk(), expected);
}

TEST_F(DatabaseTest, AbsentKeyAnswersTheDefaultAndStaysAbsent) {
    EXPECT_EQ(Db().GetData("missing", 3), 3);
    // A second, different default shows that the first read did not store its 3 under the key.
    EXPECT_EQ(Db().GetData("missing", 9), 9);
    EXPECT_EQ(Db().GetData("missing", "text"), "text");
    ASSERT_TRUE(Db().ForceWriteSave());
    EXPECT_EQ(SavedJson(), "{}");
}

TEST_F(DatabaseTest, IntegerReadsAfterARestartAreExact) {
    // Only integer tokens that fit are accepted. 5.0 is refused although it is whole, and
    // 3000000000 because it exceeds 2147483647, while -2147483648 is the lowest int and still
    // reads.
    ExpectReads<int>({{"5", 5},
                      {"-2147483648", -2147483648},
                      {"2.5", std::nullopt},
                      {"5.0", std::nullopt},
                      {"3000000000", std::nullopt},
                      {"\"5\"", std::nullopt},
                      {"true", std::nullopt},
                      {"null", std::nullopt}},
                     -1);
    // 9223372036854775808 is 2^63, one more than an int64_t can hold.
    ExpectReads<int64_t>({{"3000000000", 3000000000}, {"9223372036854775808", std::nullopt}}, -1);
}

TEST_F(DatabaseTest, OtherTypedReadsAfterARestart) {
    // An integer token is good enough for a float, but 1e39 is beyond the largest float, about
    // 3.4e38, and fails instead of becoming infinity.
    ExpectReads<float>(
        {{"5", 5.0f}, {"0.1", 0.1f}, {"-2.5", -2.5f}, {"1e39", std::nullopt}, {"\"x\"", std::nullopt}},
        -1.0f);
    ExpectReads<bool>({{"true", true}, {"false", false}, {"1", std::nullopt}}, true);
    ExpectReads<std::string>({{"\"h\\u00e9\"", "h\xc3\xa9"}, {"5", std::nullopt}}, "d");
}

TEST_F(DatabaseTest, FailedReadLeavesTheStoredValueForTheNextWrite) {
    RestartWithSavedJson(R"({"k":{"value":2.5}})");
    // The default 0 is only answered. If the failed read also stored it, the write below would
    // replace 2.5 and the saved value would be lost.
    EXPECT_EQ(Db().GetData("k", 0), 0);
    ASSERT_TRUE(Db().ForceWriteSave());
    EXPECT_EQ(SavedJson(), R"({"k":{"value":2.5}})");
}

TEST_F(DatabaseTest, ValueOfAnotherTypeIsConvertedWithinTheRun) {
    Db().SetData("n", 5, true);
    // The value was set as an int in this run and never went through JSON text, so these reads
    // test conversion between the types in memory.
    EXPECT_EQ(Db().GetData<int64_t>("n", 0), 5);
    EXPECT_EQ(Db().GetData<float>("n", 0), 5.0f);
    Db().SetData("f", 2.5f, true);
    // 2.5 has no exact int, so the read fails with the default and an error instead of rounding.
    // 3000000000 further down fails the same way because it is out of range.
    EXPECT_EQ(Db().GetData("f", 0), 0);
    EXPECT_TRUE(Log::WasLogged("'f' cannot be read as the requested type", spdlog::level::err));
    Db().SetData("big", int64_t{3000000000}, true);
    EXPECT_EQ(Db().GetData("big", 0), 0);
}

TEST_F(DatabaseTest, StructuredValuesRoundTrip) {
    Db().SetData("list", std::vector<std::string>{"b", "a", "b"}, true);
    Db().SetData("set", std::set<std::string>{"y", "x"}, true);
    DateTime when = *DateTime::Parse("2024-03-09T14:05:00.1234567+01:00");
    Db().SetData("when", when, true);
    ASSERT_TRUE(Db().ForceWriteSave());
    // Checked in the text as well, since all seven fraction digits and the +01:00 offset have to
    // be in the file for the restart to give back an equal DateTime.
    EXPECT_NE(SavedJson().find(R"("when":{"value":"2024-03-09T14:05:00.1234567+01:00"})"), std::string::npos);
    Restart();
    EXPECT_EQ(Db().GetData("list", std::vector<std::string>{}), (std::vector<std::string>{"b", "a", "b"}));
    EXPECT_EQ(Db().GetData("set", std::set<std::string>{}), (std::set<std::string>{"x", "y"}));
    EXPECT_EQ(Db().GetData("when", DateTime{}), when);
    // List and set are both JSON arrays, so a saved list can be read as a set; the duplicate "b"
    // then collapses and {"a","b"} is left.
    EXPECT_EQ(Db().GetData("list", std::set<std::string>{}), (std::set<std::string>{"a", "b"}));
}

TEST_F(DatabaseTest, SharedRecordIsSavedAsItsOwnerLeftIt) {
    auto rank = std::make_shared<Rank>(Rank{"YOU", 3});
    Db().SetData("rank", rank, true);
    // Changed after SetData and without a second call. The stored value is the shared pointer, and
    // its fields are turned into JSON at the write, so 9 is saved and not 3.
    rank->Score = 9;
    ASSERT_TRUE(Db().ForceWriteSave());
    EXPECT_EQ(SavedJson(), R"({"rank":{"value":{"Name":"YOU","Score":9}}})");
    Restart();
    auto loaded = Db().GetData<std::shared_ptr<Rank>>("rank", nullptr);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Score, 9);
    // Once read, the record stays the same object for later reads. The change to loaded->Name
    // reaches the next save through this, with no SetData.
    EXPECT_EQ(Db().GetData<std::shared_ptr<Rank>>("rank", nullptr), loaded);
    loaded->Name = "Ada";
    ASSERT_TRUE(Db().ForceWriteSave());
    Restart();
    EXPECT_EQ(Db().GetData<std::shared_ptr<Rank>>("rank", nullptr)->Name, "Ada");
}

// A record's fields get the checks of single values: a number that does not fit refuses the whole
// record (the default is answered, the stored value kept) instead of being cut to fit.
TEST_F(DatabaseTest, RecordFieldsAreReadAsStrictlyAsSingleValues) {
    struct Case {
        const char* saved;
        const char* mentioned; // nullptr: the record reads
    };
    // The logged error has to name the field at fault. 31e39 is no integer at all, while
    // 3000000000 is one but too large for an int, and the two get different messages. A missing
    // field or one of the wrong kind refuses the record as well.
    const Case cases[] = {
        {R"({"Rows":[{"Name":"YOU","Score":7}],"Days":[1,2],"Drift":0.5})", nullptr},
        {R"({"Rows":[{"Name":"YOU","Score":31e39}],"Days":[],"Drift":0})", "Score: expected an integer"},
        {R"({"Rows":[{"Name":"YOU","Score":3000000000}],"Days":[],"Drift":0})",
         "Score: expected an integer in range"},
        {R"({"Rows":[{"Name":"YOU","Score":2.5}],"Days":[],"Drift":0})", "Score"},
        {R"({"Rows":[{"Name":"YOU"}],"Days":[],"Drift":0})", "Score"},
        {R"({"Rows":[{"Name":7,"Score":1}],"Days":[],"Drift":0})", "Name"},
        {R"({"Rows":[],"Days":[1,1e300],"Drift":0})", "Days: expected an integer"},
        {R"({"Rows":[],"Days":{},"Drift":0})", "Days: expected a list"},
        {R"({"Rows":[],"Days":[],"Drift":1e300})", "Drift: expected a number in range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        std::string saved = std::string(R"({"league":{"value":)") + c.saved + "}}";
        RestartWithSavedJson(saved);
        Log::ClearCaptured();
        auto league = Db().GetData<std::shared_ptr<League>>("league", nullptr);
        EXPECT_EQ(league != nullptr, c.mentioned == nullptr);
        if (c.mentioned) {
            EXPECT_TRUE(Log::WasLogged(c.mentioned, spdlog::level::err));
            ASSERT_TRUE(Db().ForceWriteSave());
            // Compared as parsed JSON, so that another spelling of the same number, such as 31e39,
            // makes no difference.
            EXPECT_EQ(nlohmann::json::parse(SavedJson()), nlohmann::json::parse(saved))
                << "what did not read is kept as it was";
        } else {
            EXPECT_EQ(league->Rows.at(0).Score, 7);
            EXPECT_EQ(league->Days, (std::vector<int>{1, 2}));
        }
    }
}

TEST_F(DatabaseTest, TextThatIsNotUtf8IsSavedWithReplacements) {
    // The byte FF can never occur in UTF-8. It has to be written as U+FFFD, the bytes EF BF BD,
    // since one bad character must not make the whole save fail.
    Db().SetData("name", std::string("A\xff"), true);
    ASSERT_TRUE(Db().ForceWriteSave());
    EXPECT_EQ(SavedJson(), "{\"name\":{\"value\":\"A\xef\xbf\xbd\"}}");
}

TEST_F(DatabaseTest, ResetForgetsTheSaveButNotThisRun) {
    Db().SetData("coins", 5, true);
    // A key that Database did not write, to show that the reset clears the whole key-value store
    // and not just the copy of the save.
    Store().SetString("other", "x");
    ASSERT_TRUE(Db().ForceWriteSave());
    Db().ForceResetSave();
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
    // Asks a newly constructed store instead of the one the run already holds.
    EXPECT_FALSE(tf::engine::KeyValueStore().HasKey("other"));
    EXPECT_EQ(KeyValueCopyOnDisk(), "");
    // The value still answers until the run ends, but its key no longer counts as saved: the next
    // write gives {} and the restart finds nothing.
    EXPECT_EQ(Db().GetData("coins", 0), 5);
    ASSERT_TRUE(Db().ForceWriteSave());
    EXPECT_EQ(SavedJson(), "{}");
    Restart();
    EXPECT_EQ(Db().GetData("coins", 0), 0);
}

TEST_F(DatabaseTest, MissingFileLoadsTheKeyValueCopyQuietly) {
    Db().SetData("coins", 42, true);
    ASSERT_TRUE(Db().ForceWriteSave());
    engine.reset();
    // A missing file is treated as an ordinary start, unlike one that exists and cannot be read:
    // the copy is loaded and no error is logged.
    std::filesystem::remove(SaveFile());
    Log::ClearCaptured();
    Restart();
    EXPECT_EQ(Db().GetData("coins", 0), 42);
    EXPECT_FALSE(Log::WasLogged("", spdlog::level::err));
}

TEST_F(DatabaseTest, FileWithEmptyTextStartsEmptyWhateverTheCopyHolds) {
    // This stream is well formed, so the file counts as read and the copy is not consulted. That
    // is why coins answers 0 and not the copy's 42.
    SaveCoinsThenBreakTheFile(NrbfStream::Write(""));
    EXPECT_EQ(Db().GetData("coins", 0), 0);
    EXPECT_FALSE(Log::WasLogged("", spdlog::level::err));
}

TEST_F(DatabaseTest, UnreadableFileFallsBackToTheKeyValueCopy) {
    NrbfBuilder::Ids ids;
    // The chained calls return a reference to a temporary builder; auto makes a copy of it that
    // outlives the statement. The cases below copy it again, so none of them adds bytes to
    // another's beginning.
    auto upToString = NrbfBuilder().Header(ids).Library(ids).Class(ids);
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // The cases go from the outside in: first bytes that are no stream, then streams broken at the
    // string record, then sound streams whose JSON is cut off, has the wrong top level or lacks
    // the wrapper object. In "a length beyond the end" 99 bytes are claimed while 3 remain, the
    // two of {} and the end record.
    const Case cases[] = {
        {"an empty file", "", "ends before the header record"},
        {"another format", std::string("\x89PNG\r\n\x1a\n", 8), "expected the header record"},
        {"another record sequence", NrbfBuilder(upToString).Byte(10).End().bytes,
         "expected the string record"},
        {"a length beyond the end", NrbfBuilder(upToString).Byte(6).Int32(3).Length(99).Raw("{}").End().bytes,
         "claims 99 bytes"},
        {"a length of six bytes",
         NrbfBuilder(upToString).Byte(6).Int32(3).Raw("\x80\x80\x80\x80\x80\x01").bytes, "more than 5 bytes"},
        {"JSON that does not parse", NrbfStream::Write(R"({"coins":{"value":)"), "parse error"},
        {"JSON that is not an object", NrbfStream::Write("[1,2]"), "not an object"},
        {"a key without its wrapper", NrbfStream::Write(R"({"coins":7})"), "holds no object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Writes a good file and copy again before breaking the file, so each case starts from the
        // same state.
        SaveCoinsThenBreakTheFile(c.bytes);
        EXPECT_EQ(Db().GetData("coins", 0), 42);
        EXPECT_TRUE(Log::WasLogged("Save file savefile.sav is unreadable", spdlog::level::err));
        EXPECT_TRUE(Log::WasLogged(c.reason, spdlog::level::err));
    }
}

TEST_F(DatabaseTest, DeeplyNestedStateIsRefusedRatherThanOverflowingTheStack) {
    // 200000 nested arrays would take a recursive reader just as many calls deep, so the depth has
    // to be limited before the stack runs out.
    std::string deep =
        std::string(R"({"coins":{"value":)") + std::string(200000, '[') + std::string(200000, ']') + "}}";
    SaveCoinsThenBreakTheFile(NrbfStream::Write(deep));
    EXPECT_EQ(Db().GetData("coins", 0), 42);
    EXPECT_TRUE(Log::WasLogged("nested deeper than", spdlog::level::err));
    // Sixty arrays inside the two objects, 62 levels in all, are still accepted and have to be
    // written back unchanged, which keeps the limit from being set too low.
    std::string shallow =
        std::string(R"({"coins":{"value":)") + std::string(60, '[') + std::string(60, ']') + "}}";
    RestartWithSavedJson(shallow);
    EXPECT_TRUE(Db().ForceWriteSave());
    EXPECT_EQ(SavedJson(), shallow);
}

TEST_F(DatabaseTest, FileCutAtAnyOffsetFallsBackToTheKeyValueCopy) {
    Db().SetData("coins", 42, true);
    ASSERT_TRUE(Db().ForceWriteSave());
    // The file says 7 and the copy 42, so the value read shows which of them was used.
    std::string newer = NrbfStream::Write(R"({"coins":{"value":7}})");
    // The range includes newer.size(): the last round writes the complete file, the one case where
    // 7 is read and no error is logged. Nothing is saved inside the loop, so the copy keeps its 42
    // throughout.
    for (size_t cut = 0; cut <= newer.size(); ++cut) {
        SCOPED_TRACE(cut);
        engine.reset();
        WriteSaveFile(newer.substr(0, cut));
        Log::ClearCaptured();
        Restart();
        bool whole = cut == newer.size();
        EXPECT_EQ(Db().GetData("coins", 0), whole ? 7 : 42);
        EXPECT_EQ(Log::WasLogged("is unreadable", spdlog::level::err), !whole);
    }
}

TEST_F(DatabaseTest, BrokenFileAndBrokenCopyStillStart) {
    Store().SetString(Database::KeyValueCopyKey, "{\"coins\":");
    // Flushed so that the broken copy is on disk before the engine goes; the restart then finds
    // both sources unusable.
    ASSERT_TRUE(Store().Flush());
    engine.reset();
    WriteSaveFile("garbage");
    Restart();
    EXPECT_EQ(Db().GetData("coins", 0), 0);
    EXPECT_TRUE(Log::WasLogged("Save file savefile.sav is unreadable", spdlog::level::err));
    EXPECT_TRUE(Log::WasLogged("unreadable too, starting with no saved state", spdlog::level::err));
    // Two broken sources must not block later saves: the next write succeeds and the run after it
    // reads 1.
    Db().SetData("coins", 1, true);
    ASSERT_TRUE(Db().ForceWriteSave());
    Restart();
    EXPECT_EQ(Db().GetData("coins", 0), 1);
}

TEST_F(DatabaseTest, FailedWriteKeepsTheLastSaveAndTheCopy) {
    Db().SetData("coins", 1, true);
    ASSERT_TRUE(Db().ForceWriteSave());
    Db().SetData("coins", 2, true);
    {
        // The limit lasts only as long as this inner block. The checks and the restart below run
        // without it.
        FileSizeLimit fullDisk(16);
        EXPECT_FALSE(Db().ForceWriteSave());
    }
    EXPECT_TRUE(Log::WasLogged("Save file not written", spdlog::level::err));
    EXPECT_TRUE(Log::WasLogged("the previous one is kept", spdlog::level::err));
    EXPECT_EQ(SavedJson(), R"({"coins":{"value":1}})");
    // The copy must not run ahead of the file. If it already held 2 after the failed write, the
    // two would disagree about the last save.
    EXPECT_EQ(KeyValueCopyOnDisk(), R"({"coins":{"value":1}})");
    Restart();
    EXPECT_EQ(Db().GetData("coins", 0), 1);
}

// What a start refuses is never written over: it is kept aside before the first write, and the
// player is told where it went and whether the copy brought the progress back.
TEST_F(DatabaseTest, UnreadableFileIsKeptAsideAndThePlayerTold) {
    Db().SetData("coins", 42, true);
    ASSERT_TRUE(Db().ForceWriteSave());
    std::string good = ReadSaveFileBytes();
    std::string newer = good;
    // The major version starts at offset 9, after one byte of record type and two four-byte ids.
    // Its lowest byte comes first, so setting it to 2 turns version 1 into 2.
    newer[9] = 2; // the major version of the stream's header
    struct Case {
        const char* name;
        std::string bytes;
        bool copyThere;
    };
    const Case cases[] = {
        {"short by one byte, no copy", good.substr(0, good.size() - 1), false},
        {"short by one byte, with its copy", good.substr(0, good.size() - 1), true},
        {"a newer format, no copy", newer, false},
        {"garbage, with its copy", "garbage", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.reset();
        // Files kept aside by the case before are removed, since exactly one is expected below.
        for (auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().filename().string().find("unreadable") != std::string::npos)
                std::filesystem::remove(entry.path());
        WriteSaveFile(c.bytes);
        // Removes the whole file of the key-value store, and the copy with it, so coins can only
        // answer 0.
        if (!c.copyThere) std::filesystem::remove(folder / tf::engine::KeyValueStore::FileName);
        Restart();
        EXPECT_EQ(Db().GetData("coins", 0), c.copyThere ? 42 : 0);
        // The move happens during the start itself, before this run has saved anything.
        EXPECT_FALSE(std::filesystem::exists(SaveFile())) << "moved before anything is written";
        std::vector<std::filesystem::path> aside;
        for (auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().filename().string().starts_with("savefile.sav.unreadable-"))
                aside.push_back(entry.path());
        // An ASSERT, because aside[0] is used below and must exist.
        ASSERT_EQ(aside.size(), 1u);
        auto notice = tf::SaveNotices::Front();
        ASSERT_TRUE(notice);
        tf::SaveNotices::Dismiss();
        EXPECT_FALSE(tf::SaveNotices::HasPending()) << "told once";
        std::string shown = notice->Text;
        // The notice may break lines inside a long path or file name, so the line breaks are taken
        // out before searching.
        std::erase(shown, '\n');
        EXPECT_NE(shown.find(aside[0].filename().string()), std::string::npos) << notice->Text;
        EXPECT_NE(shown.find(folder.string()), std::string::npos) << notice->Text;
        EXPECT_NE(notice->Text.find(c.copyThere ? "restored from its copy" : "starts without it"),
                  std::string::npos)
            << notice->Text;
        Db().SetData("coins", 1, true);
        ASSERT_TRUE(Db().ForceWriteSave());
        // Read after a new save has been written: the file kept aside still has to hold the
        // refused bytes unchanged.
        std::ifstream in(aside[0], std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.bytes);
        // Puts 42 back into the file and the copy for the next case. The case before may have
        // deleted the copy, and the line above saved 1.
        Db().SetData("coins", 42, true);
        ASSERT_TRUE(Db().ForceWriteSave());
    }
}

// A full disk, or a data folder that is a file: the player hears it once per run, with the reason,
// and the next save tries again.
TEST_F(DatabaseTest, FailedWriteIsToldOnceAndTriedAgainAtTheNextSave) {
    struct Case {
        const char* name;
        bool folderIsAFile;
        const char* reason;
    };
    const Case cases[] = {
        {"a full disk", false, "File too large"},
        {"a data folder that is a file", true, "cannot create folder"},
    };
    // The fixture's folder is pointed at a subfolder for each case; the root is remembered so that
    // the second path is not built inside the first.
    auto scratchRoot = folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder = scratchRoot / c.name;
        if (c.folderIsAFile) {
            // A plain file at the folder's own path keeps the folder from being created.
            std::ofstream(folder) << "in the way";
        }
        // Begins a new run in the new folder. The notice is limited to one per run, so without
        // this the second case would get none.
        Restart();
        Log::ClearCaptured();
        Db().SetData("coins", 5, true);
        {
            // Optional, because only the full-disk case needs the limit; it ends with this block,
            // which lets the last save succeed.
            std::optional<FileSizeLimit> fullDisk;
            if (!c.folderIsAFile) fullDisk.emplace(0);
            EXPECT_FALSE(Db().ForceWriteSave());
            // Fails a second time to show that no second notice is queued: after one Dismiss
            // nothing is pending.
            EXPECT_FALSE(Db().ForceWriteSave());
        }
        EXPECT_TRUE(Log::WasLogged("there is no earlier save", spdlog::level::err));
        EXPECT_TRUE(Log::WasLogged("tried again at the next save", spdlog::level::err));
        // This run never had a good save, so the message must not promise that one was kept.
        EXPECT_FALSE(Log::WasLogged("the previous one is kept", spdlog::level::err));
        auto notice = tf::SaveNotices::Front();
        ASSERT_TRUE(notice);
        tf::SaveNotices::Dismiss();
        EXPECT_EQ(notice->Text.rfind("Progress could not be saved: ", 0), 0u) << notice->Text;
        EXPECT_NE(notice->Text.find(c.reason), std::string::npos) << notice->Text;
        EXPECT_FALSE(tf::SaveNotices::HasPending()) << "once per run";
        // With the obstacle gone the same run can save, without a restart and without setting the
        // value again.
        if (c.folderIsAFile) std::filesystem::remove(folder);
        EXPECT_TRUE(Db().ForceWriteSave()) << "the next save point tries again";
        EXPECT_EQ(SavedJson(), R"({"coins":{"value":5}})");
    }
}

TEST_F(DatabaseTest, SavedStateSaysWhereItCameFrom) {
    // The three sources are checked in turn: nothing in a new folder, the file once it is written,
    // and the copy as soon as the file is removed. ReadSavedState looks at the disk at each call,
    // so the engine can keep running.
    EXPECT_EQ(Database::ReadSavedState().source, Database::SavedState::Source::Nothing);
    Db().SetData("coins", 3, true);
    ASSERT_TRUE(Db().ForceWriteSave());
    auto fromFile = Database::ReadSavedState();
    EXPECT_EQ(fromFile.source, Database::SavedState::Source::SaveFile);
    EXPECT_EQ(fromFile.text, R"({"coins":{"value":3}})");
    std::filesystem::remove(SaveFile());
    auto fromCopy = Database::ReadSavedState();
    EXPECT_EQ(fromCopy.source, Database::SavedState::Source::KeyValueCopy);
    EXPECT_EQ(fromCopy.text, R"({"coins":{"value":3}})");
}

} // namespace
