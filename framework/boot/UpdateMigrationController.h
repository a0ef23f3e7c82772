#pragma once

#include "framework/boot/Version.h"

#include <functional>
#include <vector>

namespace tf {

// The data migrations of older saves, by the version that introduced them. Each one runs once: after
// it the saved version moves up to its version, so a later start never runs it again.
class UpdateMigrationController {
public:
    struct Migration {
        Version At;
        // False when it could not finish: the saved version stays before it, so the next start tries
        // it again, and no later migration runs now.
        std::function<bool()> Action;
    };

    // The game's migrations, oldest first.
    static const std::vector<Migration>& Migrations();

    // Runs the due migrations of the game's list up to the running version.
    static void Migrate();
    // Runs, in list order, every migration newer than the saved version and not newer than current,
    // then records current. A downgrade runs nothing and records the running version too.
    static void Migrate(const std::vector<Migration>& migrations, const Version& current);

private:
    static bool MigrationV1() { return true; }
};

} // namespace tf
