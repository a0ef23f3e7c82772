#pragma once

#include "framework/core/Singleton.h"

namespace tf {

// The player's total play time, counted while the application has focus and kept in the save
// under "savefile_playtime". Play time of older versions, left in the key-value store as
// "SessionTimeSeconds", is moved into the save once.
class GamePlaytimeController : public Singleton<GamePlaytimeController> {
public:
    static constexpr const char* SavedPlaytimeKey = "savefile_playtime";
    static constexpr const char* LegacyPlaytimeKey = "SessionTimeSeconds";

    float PlayTime = 0;
    int PlayTimeSec() const;

    // Once per frame: adds the frame's real duration while the application has focus.
    void Update();
    // Stores the play time unless the saved one is already higher.
    void Save();
    void ResetPlaytime();

protected:
    void Initialize() override;

private:
    static float SavedPlaytime();
    static void SetSavedPlaytime(float seconds);
};

} // namespace tf
