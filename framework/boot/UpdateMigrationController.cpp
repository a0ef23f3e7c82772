/*
 * Brings an older save up to the running version by running the migrations that lie between the
 * two. The saved version is the progress marker: it moves after each success, so a run cut short
 * resumes behind the last finished step.
 */
#include "framework/boot/UpdateMigrationController.h"

#include "engine/core/Log.h"
#include "framework/boot/UpdateMigrationUtility.h"

namespace tf {

const std::vector<UpdateMigrationController::Migration>& UpdateMigrationController::Migrations() {
    // Keep this oldest first: once a newer entry is recorded, an older one that then fails would
    // not be due at the next start.
    static const std::vector<Migration> migrations{{Version{{0, 0, 1}}, MigrationV1}};
    return migrations;
}

void UpdateMigrationController::Migrate() {
    Migrate(Migrations(), UpdateMigrationUtility::GetCurrentVersion());
}

void UpdateMigrationController::Migrate(const std::vector<Migration>& migrations, const Version& current) {
    Version old = UpdateMigrationUtility::GetOldVersion();
    if (current > old) {
        for (const Migration& migration : migrations) {
            // With 1.0 saved and 1.3 running, entries 1.1 and 1.2 are due; should 1.2 fail, 1.1
            // stays recorded and the next start begins with 1.2.
            if (migration.At <= old || migration.At > current) continue;
            if (!migration.Action()) {
                engine::Log::Error("Migration to {} failed; it runs again at the next start",
                                   migration.At.ToString());
                return;
            }
            UpdateMigrationUtility::SetOldVersion(migration.At);
        }
    }
    UpdateMigrationUtility::SetOldVersion(current);
}

} // namespace tf
