#pragma once

#include "framework/boot/Version.h"

namespace tf {

// The saved record of the application version that ran last, which the migrations start from.
class UpdateMigrationUtility {
public:
    static constexpr const char* LastLoadedGameVersionKey = "last_loaded_game_version";

    // The version of the running application.
    static Version GetCurrentVersion();
    // The saved version; the running one when none is saved or the saved text is no version.
    static Version GetOldVersion();
    static void SetOldVersion(const Version& version);
};

} // namespace tf
