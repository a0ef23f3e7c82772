/*
 * Counts focused play time in PlayTime and keeps a persistent copy in Database. Initialize moves
 * in the older key-value entry before it loads the saved figure, Update adds to the count, and
 * Save stores it when Database writes the save.
 */
#include "framework/save/GamePlaytimeController.h"

#include "engine/runtime/Engine.h"
#include "engine/storage/KeyValueStore.h"
#include "framework/save/Database.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <optional>
#include <string>

namespace tf {

namespace {

// Older versions wrote the number in whatever style their platform chose: allow surrounding
// blanks, a leading plus, thousands commas and an exponent; the decimal mark is a point.
std::optional<float> ParseLegacySeconds(std::string text) {
    std::erase(text, ',');
    auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::nullopt;
    auto last = text.find_last_not_of(" \t\r\n");
    std::string_view number(text.data() + first, last - first + 1);
    // from_chars takes no leading plus. With it gone, " +1,234.5 " has been reduced to "1234.5".
    if (number.starts_with('+')) number.remove_prefix(1);
    float value = 0;
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    // Trailing characters refuse the text, as do "inf" and "nan", which from_chars accepts.
    if (ec != std::errc() || end != number.data() + number.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

void GamePlaytimeController::Initialize() {
    auto& store = engine::KeyValueStore::Current();
    if (store.HasKey(LegacyPlaytimeKey)) {
        auto seconds = ParseLegacySeconds(store.GetString(LegacyPlaytimeKey, "0"));
        // Text that is unreadable, zero or negative leaves the saved time alone, yet the old key
        // is still deleted.
        if (seconds && *seconds > 0) SetSavedPlaytime(*seconds);
        store.DeleteKey(LegacyPlaytimeKey);
        store.Flush();
    }
    PlayTime = SavedPlaytime();
}

int GamePlaytimeController::PlayTimeSec() const {
    // float(INT_MAX) rounds up to 2147483648, so the test catches every value too large for the
    // cast. Below it fractions are cut: 59.9 gives 59.
    return PlayTime >= float(INT_MAX) ? INT_MAX : static_cast<int>(PlayTime);
}

void GamePlaytimeController::Update() {
    auto& engine = engine::Engine::Current();
    if (engine.IsFocused()) PlayTime += engine.time.unscaledDeltaTime;
}

void GamePlaytimeController::Save() {
    if (PlayTime > SavedPlaytime()) SetSavedPlaytime(PlayTime);
}

void GamePlaytimeController::ResetPlaytime() {
    PlayTime = 0;
    // Written directly because Save would skip a zero that is lower than the stored time.
    SetSavedPlaytime(0);
}

float GamePlaytimeController::SavedPlaytime() {
    return Database::Instance().GetData<float>(SavedPlaytimeKey, 0);
}

void GamePlaytimeController::SetSavedPlaytime(float seconds) {
    Database::Instance().SetData(SavedPlaytimeKey, seconds, true);
}

} // namespace tf
