/*
 * Loads the saved state into two dictionaries at start and writes the persistent one back on
 * request. Loading goes from the save file to the key-value copy, through ParseSaveText, into
 * BuildDictionary. runtimeData answers reads and saveRuntimeData decides what SaveText writes, so
 * a deleted key must leave both. Writing goes the other way: play time, text, file, then copy,
 * stopping at the first failure. A refused file has to be moved aside before the first write, and
 * when that fails keepFileInPlace blocks writing for the run.
 */
#include "framework/save/Database.h"

#include "engine/storage/DataFolder.h"
#include "engine/storage/KeyValueStore.h"
#include "framework/save/GamePlaytimeController.h"
#include "framework/save/NrbfStream.h"
#include "framework/save/SaveNotices.h"

#include <charconv>
#include <fmt/format.h>

namespace tf {

using engine::DataFolder;
using engine::KeyValueStore;
using engine::Log;
using json = nlohmann::json;

namespace {
// Drops the leading slash, so "/savefile.sav" becomes the name "savefile.sav" that DataFolder is
// given.
const std::string FileName = std::string(Database::FILENAME).substr(1);
} // namespace

namespace detail {

// Written in the fewest digits that read back as the same float: 0.1f is saved as 0.1.
json ToJson(float value) {
    // JSON has no infinity or NaN, so these become null, which a later read as float refuses in
    // favour of the caller's default.
    if (!std::isfinite(value)) return json();
    char text[32];
    // Widening 0.1f directly would give 0.10000000149011612; going through the text "0.1" gives
    // the double 0.1.
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    double shortest = 0;
    std::from_chars(text, end, shortest);
    return shortest;
}

json ToJson(const std::string& value) {
    return json(value);
}

json ToJson(const std::vector<std::string>& value) {
    return json(value);
}

json ToJson(const std::set<std::string>& value) {
    return json(value);
}

std::string JsonTypeName(const json& j) {
    // Fractions are tested first because is_number is true for them as well.
    if (j.is_number_float()) return "a fractional number";
    if (j.is_number()) return "an integer";
    return j.type_name();
}

} // namespace detail

void Database::Initialize() {
    auto state = ReadSavedState();
    // ReadSavedState only reports the refusal; the file is moved here, before the game can write a
    // new one over it.
    if (state.refusal) KeepRefusedFileAside(state.source == SavedState::Source::KeyValueCopy);
    // Two separate readings: the dictionaries share no wrapper until a key is written again.
    runtimeData = BuildDictionary(state.json);
    saveRuntimeData = BuildDictionary(state.json);
}

Database::SavedState Database::ReadSavedState() {
    std::string error;
    std::optional<std::string> refusal;
    if (DataFolder::Exists(FileName)) {
        if (auto text = ReadSaveFile(error)) {
            // A readable file with empty text counts as a valid empty save: the copy is not
            // consulted and nothing is refused.
            if (text->empty()) return {SavedState::Source::SaveFile, "", json::object()};
            if (auto parsed = ParseSaveText(*text, error))
                return {SavedState::Source::SaveFile, *text, *parsed};
        }
        Log::Error("Save file {} is unreadable, trying the key-value copy: {}", FileName, error);
        // Stored now because parsing the copy below reuses error for its own reason.
        refusal = error;
    }
    std::string copy = KeyValueStore::Current().GetString(KeyValueCopyKey);
    // No copy either: source stays Nothing and json an empty object, so both dictionaries start
    // empty.
    if (copy.empty()) return {.refusal = refusal};
    if (auto parsed = ParseSaveText(copy, error))
        return {SavedState::Source::KeyValueCopy, copy, *parsed, refusal};
    Log::Error("The key-value copy of the save is unreadable too, starting with no saved state: {}", error);
    return {.refusal = refusal};
}

// The JSON text inside the save file; empty with the reason when it cannot be read.
std::optional<std::string> Database::ReadSaveFile(std::string& error) {
    auto bytes = DataFolder::Read(FileName, error);
    if (!bytes) return std::nullopt;
    return NrbfStream::Read(*bytes, error);
}

void Database::KeepRefusedFileAside(bool restoredFromCopy) {
    std::string error;
    auto aside = DataFolder::KeepAside(FileName, error);
    if (!aside) {
        // SaveBinary checks this flag and fails, and ForceWriteSave then stops before the copy, so
        // both stay as they were found.
        keepFileInPlace = true;
        Log::Error("The unreadable save file cannot be kept aside, so it is not written over: {}", error);
        SaveNotices::Post({"Your save could not be read",
                           fmt::format("It stays as {} in {}, and nothing is saved in this run: {}", FileName,
                                       DataFolder::Path().string(), error)});
        return;
    }
    Log::Warning("The unreadable save file was kept as {}", aside->string());
    // The name is wider than a panel: it breaks after its last dash, before the time.
    std::string name = aside->filename().string();
    // With no dash in the name, npos + 1 wraps to 0 and the break goes in front. A name "a-b-c" is
    // shown as "a-b-" and "c".
    name.insert(name.rfind('-') + 1, "\n");
    SaveNotices::Post({"Your save could not be read",
                       fmt::format("It was kept in {} as\n{}.\n{}", aside->parent_path().string(), name,
                                   restoredFromCopy ? "Your progress was restored from its copy."
                                                    : "The game starts without it.")});
}

std::optional<json> Database::ParseSaveText(const std::string& text, std::string& error) {
    // Copying and writing a value recurse once per level; a corrupt file must not overflow the stack.
    constexpr int MaxDepth = 100;
    bool tooDeep = false;
    json parsed;
    try {
        parsed = json::parse(text, [&](int depth, json::parse_event_t, json&) {
            // Returning false only discards the value and the parse still ends without an
            // exception, so the flag carries the refusal out. Once set it stays set, and
            // everything after it is discarded too.
            tooDeep = tooDeep || depth > MaxDepth;
            return !tooDeep;
        });
    } catch (const json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
    if (tooDeep) {
        error = "the saved state is nested deeper than " + std::to_string(MaxDepth) + " levels";
        return std::nullopt;
    }
    if (!parsed.is_object()) {
        error = "the saved state is " + detail::JsonTypeName(parsed) + ", not an object";
        return std::nullopt;
    }
    // BuildDictionary reads "value" from each wrapper without checking, so this loop is its
    // precondition. One bad key refuses the whole text.
    for (auto& [key, wrapper] : parsed.items()) {
        if (!wrapper.is_object() || !wrapper.contains("value")) {
            error = "saved key '" + key + "' holds no object with a \"value\"";
            return std::nullopt;
        }
    }
    return parsed;
}

Database::Dictionary Database::BuildDictionary(const json& state) {
    Dictionary dictionary;
    for (auto& [key, wrapper] : state.items()) {
        auto data = std::make_shared<DataWrapperBase>();
        // The value is held as plain JSON until GetData asks for a type, so a key that is not read
        // in this run is written back with the value it was loaded with.
        data->Set(wrapper["value"]);
        dictionary.emplace(key, std::move(data));
    }
    return dictionary;
}

void Database::DeleteData(std::string_view key) {
    if (auto it = runtimeData.find(key); it != runtimeData.end()) runtimeData.erase(it);
    // Left in this dictionary, the key would still be written and would return at the next start.
    if (auto it = saveRuntimeData.find(key); it != saveRuntimeData.end()) saveRuntimeData.erase(it);
}

std::string Database::SaveText() const {
    json state = json::object();
    for (auto& [key, data] : saveRuntimeData) {
        json wrapper = json::object();
        // The wrapper object is the form ParseSaveText demands: a key "language" holding "en" is
        // written as {"language":{"value":"en"}}.
        wrapper["value"] = data->ToJson();
        state[key] = std::move(wrapper);
    }
    // Text that is not valid UTF-8 is saved with replacement characters rather than not at all.
    return state.dump(-1, ' ', false, json::error_handler_t::replace);
}

bool Database::ForceWriteSave() {
    // Comes before SaveText because it updates the play time in the persistent keys; later, the
    // text would miss the newest seconds.
    GamePlaytimeController::Instance().Save();
    std::string text;
    try {
        text = SaveText();
    } catch (const json::exception& e) {
        Log::Error("Save not written: {}", e.what());
        return false;
    }
    std::string error;
    // The file goes first, and the copy is touched only after it succeeds, so a failed file write
    // leaves the earlier copy intact.
    if (!SaveBinary(text, error)) {
        ReportFailedWrite(fmt::format("Save file not written ({}); {}", error,
                                      DataFolder::Exists(FileName) ? "the previous one is kept"
                                                                   : "there is no earlier save"),
                          error);
        return false;
    }
    if (!SaveKeyValueCopy(text, error)) {
        ReportFailedWrite("Save file written, but not its copy in the key-value store", error);
        return false;
    }
    return true;
}

bool Database::SaveBinary(const std::string& text, std::string& error) {
    if (keepFileInPlace) {
        error = "the unreadable save file could not be kept aside";
        return false;
    }
    return DataFolder::Write(FileName, NrbfStream::Write(text), error);
}

bool Database::SaveKeyValueCopy(const std::string& text, std::string& error) {
    auto& store = KeyValueStore::Current();
    store.SetString(KeyValueCopyKey, text);
    // The result of Flush decides success. On failure ForceWriteSave returns false although the
    // file already holds the new state.
    if (store.Flush()) return true;
    error = "its copy in the key-value store was not written";
    return false;
}

void Database::ReportFailedWrite(const std::string& what, const std::string& error) {
    Log::Error("{}; it is tried again at the next save", what);
    // Each failure is logged, but later ones in the same run post no further notice.
    if (failureTold) return;
    failureTold = true;
    SaveNotices::Post({WriteFailedTitle, WriteFailedText + error});
}

void Database::ForceResetSave() {
    // Resetting stores a zero under a persistent key, so it has to precede the clear, which
    // removes that entry again.
    GamePlaytimeController::Instance().ResetPlaytime();
    saveRuntimeData.clear();
    auto& store = KeyValueStore::Current();
    store.DeleteAll();
    // On disk at once: a copy left behind would bring the state back at the next start.
    store.Flush();
    std::string error;
    if (!DataFolder::Delete(FileName, error)) Log::Error("Save file not deleted: {}", error);
}

} // namespace tf
