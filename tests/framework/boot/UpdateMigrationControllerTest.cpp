/*
 * Checks which save migrations run when the game's version changes, and what version is recorded
 * afterwards. The fixture builds lists of fake migrations that write their version into a shared
 * log; Migrate compares them with the version stored in the database and the running one. Tests
 * store an old version first, call Migrate, then compare the log and the stored version.
 */
#include "framework/boot/UpdateMigrationController.h"

#include "framework/boot/UpdateMigrationUtility.h"
#include "framework/save/SaveFixture.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace tf {
namespace {

class UpdateMigrationControllerTest : public SaveFixture {
protected:
    // The result is dereferenced unchecked, so the text must be a well-formed version.
    static Version V(const char* text) { return *Version::Parse(text); }

    // Migrations at the given versions that note down that they ran; those listed in failing fail.
    std::vector<UpdateMigrationController::Migration> List(const std::vector<const char*>& versions,
                                                           const std::vector<std::string>& failing = {}) {
        std::vector<UpdateMigrationController::Migration> list;
        for (const char* version : versions) {
            bool fails = std::find(failing.begin(), failing.end(), version) != failing.end();
            // The lambda keeps the pointer to the version text, not a copy, so the text must
            // outlive the list.
            list.push_back({V(version), [this, version, fails] {
                                // Noted before the result is returned, so a failing migration
                                // shows up in the log as well.
                                ran.push_back(version);
                                return !fails;
                            }});
        }
        return list;
    }
    void SaveOldVersion(const char* text) {
        Db().SetData(UpdateMigrationUtility::LastLoadedGameVersionKey, std::string(text), true);
    }
    std::string SavedVersion() {
        // The fallback is no version, which sets a missing entry apart from any recorded one.
        return Db().GetData(UpdateMigrationUtility::LastLoadedGameVersionKey, std::string("none"));
    }

    std::vector<std::string> ran;
};

TEST_F(UpdateMigrationControllerTest, RunsTheDueMigrationsInListOrderAndRecordsTheRunningVersion) {
    struct Case {
        const char* saved;
        const char* running;
        std::vector<const char*> list;
        std::vector<std::string> expectRan;
    };
    const std::vector<Case> cases{
        // An upgrade runs what is newer than the saved version and not newer than the running one.
        {"1.0.0",
         "1.1.0",
         {"0.9", "1.0.0", "1.0.1", "1.1", "1.1.0", "1.1.0.1", "1.2"},
         {"1.0.1", "1.1", "1.1.0"}},
        // In the order of the list, not of the versions.
        {"1.0.0", "1.0.2", {"1.0.2", "1.0.1"}, {"1.0.2", "1.0.1"}},
        // A downgrade and the same version run nothing.
        {"2.0", "1.5", {"1.0", "1.5", "2.0"}, {}},
        {"1.5", "1.5", {"1.5"}, {}},
        // The game's own migration only runs for saves from before it.
        {"0.0.0", "0.1.0", {"0.0.1"}, {"0.0.1"}},
        {"0.0.1", "0.1.0", {"0.0.1"}, {}},
    };
    for (const Case& c : cases) {
        Restart();
        ran.clear();
        SaveOldVersion(c.saved);
        UpdateMigrationController::Migrate(List(c.list), V(c.running));
        EXPECT_EQ(ran, c.expectRan) << c.saved << " -> " << c.running;
        // The running version is recorded even when nothing ran: after the downgrade from 2.0 the
        // save says 1.5, so a 2.0 migration would be due again on the next upgrade.
        EXPECT_EQ(SavedVersion(), c.running);
    }
}

TEST_F(UpdateMigrationControllerTest, AMigrationRunsOnceAcrossStarts) {
    SaveOldVersion("1.0");
    UpdateMigrationController::Migrate(List({"1.1", "1.2"}), V("1.2"));
    // Restart reads the save again, so the recorded version has to reach the file first.
    ASSERT_TRUE(Db().ForceWriteSave());
    Restart();
    UpdateMigrationController::Migrate(List({"1.1", "1.2"}), V("1.2"));
    UpdateMigrationController::Migrate(List({"1.1", "1.2", "1.3"}), V("1.3"));
    // The log isn't cleared between the calls, so a repeated migration would appear twice. The
    // second call adds nothing, the third just 1.3.
    EXPECT_EQ(ran, (std::vector<std::string>{"1.1", "1.2", "1.3"}));
    EXPECT_EQ(SavedVersion(), "1.3");
}

TEST_F(UpdateMigrationControllerTest, AFailedMigrationStopsTheRestAndRunsAgainNextTime) {
    SaveOldVersion("1.0");
    UpdateMigrationController::Migrate(List({"1.1", "1.2", "1.3"}, {"1.2"}), V("1.3"));
    EXPECT_EQ(ran, (std::vector<std::string>{"1.1", "1.2"}));
    // Progress is kept up to the last success. Recording 1.3 would skip 1.2 for good, and keeping
    // 1.0 would run 1.1 twice.
    EXPECT_EQ(SavedVersion(), "1.1") << "the version before the failed one";
    EXPECT_TRUE(engine::Log::WasLogged("Migration to 1.2 failed"));

    ran.clear();
    UpdateMigrationController::Migrate(List({"1.1", "1.2", "1.3"}), V("1.3"));
    EXPECT_EQ(ran, (std::vector<std::string>{"1.2", "1.3"}));
    EXPECT_EQ(SavedVersion(), "1.3");
}

TEST_F(UpdateMigrationControllerTest, NothingOrNoVersionSavedCountsAsTheRunningVersion) {
    const Version running = UpdateMigrationUtility::GetCurrentVersion();
    const std::string runningText = running.ToString();
    for (const char* saved : {"", "one point two"}) {
        Restart();
        ran.clear();
        // The empty text stands for a save without any version, so nothing is stored for it.
        if (*saved) SaveOldVersion(saved);
        // If a missing or unreadable version counted as the oldest one, both entries would be due.
        // It counts as the running version instead, and neither is newer than that.
        UpdateMigrationController::Migrate(List({"0.0.1", runningText.c_str()}), running);
        EXPECT_TRUE(ran.empty()) << '"' << saved << '"';
        EXPECT_EQ(SavedVersion(), runningText);
    }
    EXPECT_TRUE(engine::Log::WasLogged("one point two"));
}

TEST_F(UpdateMigrationControllerTest, TheGameListRecordsTheBuiltVersionInTheSaveFile) {
    SaveOldVersion("0.0.0");
    UpdateMigrationController::Migrate();
    ASSERT_TRUE(Db().ForceWriteSave());
    // Reads the file's own text instead of asking the database, which shows that the version was
    // written under its key and not just held in memory.
    auto saved = nlohmann::json::parse(SavedJson());
    EXPECT_EQ(saved[UpdateMigrationUtility::LastLoadedGameVersionKey]["value"], TICKFORGE_VERSION) << saved;
}

} // namespace
} // namespace tf
