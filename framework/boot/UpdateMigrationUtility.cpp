/*
 * Reads and writes the game version kept in the database, with the running version as the
 * fallback.
 */
#include "framework/boot/UpdateMigrationUtility.h"

#include "engine/core/Log.h"
#include "framework/save/Database.h"

namespace tf {

Version UpdateMigrationUtility::GetCurrentVersion() {
    // Parsed once. A build version that does not parse becomes 0.0, which ranks below 0.0.1, so a
    // migration at 0.0.1 is not due.
    static const Version current = Version::Parse(TICKFORGE_VERSION).value_or(Version{{0, 0}});
    return current;
}

Version UpdateMigrationUtility::GetOldVersion() {
    Version current = GetCurrentVersion();
    // With nothing saved the running version comes back, so a first start has no migration due.
    std::string saved = Database::Instance().GetData(LastLoadedGameVersionKey, current.ToString());
    if (auto version = Version::Parse(saved)) return *version;
    engine::Log::Error("Saved game version '{}' is no version; taking it as {}", saved, current.ToString());
    return current;
}

void UpdateMigrationUtility::SetOldVersion(const Version& version) {
    Database::Instance().SetData(LastLoadedGameVersionKey, version.ToString(), true);
}

} // namespace tf
