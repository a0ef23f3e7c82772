/*
 * Stores the current time in ticks once: a stored value of zero or more is left alone on later
 * starts.
 */
#include "framework/save/SessionDataController.h"

#include "framework/save/Database.h"
#include "framework/save/DateTime.h"

namespace tf {

void SessionDataController::OnBeforeSceneLoadRuntimeMethod() {
    auto& database = Database::Instance();
    if (database.GetData<int64_t>(FirstSessionStartTimeKey, -1) < 0)
        database.SetData(FirstSessionStartTimeKey, DateTime::Now().Ticks(), true);
}

} // namespace tf
