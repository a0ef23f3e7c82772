#include "framework/save/Database.h"

#include "engine/storage/DataFolder.h"
#include "engine/storage/KeyValueStore.h"
#include "framework/save/GamePlaytimeController.h"
#include "framework/save/NrbfStream.h"

#include <charconv>

namespace tf {

using engine::DataFolder;
using engine::KeyValueStore;
using engine::Log;
using json = nlohmann::json;

namespace {
const std::string FileName = std::string(Database::FILENAME).substr(1);
} // namespace

namespace detail {

// Written in the fewest digits that read back as the same float: 0.1f is saved as 0.1.
json ToJson(float value) {
    if (!std::isfinite(value)) return json();
    char text[32];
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
    if (j.is_number_float()) return "a fractional number";
    if (j.is_number()) return "an integer";
    return j.type_name();
}

} // namespace detail

void Database::Initialize() {
    auto state = ReadSavedState();
    // Two separate readings: the dictionaries share no wrapper until a key is written again.
    runtimeData = BuildDictionary(state.json);
    saveRuntimeData = BuildDictionary(state.json);
}

Database::SavedState Database::ReadSavedState() {
    std::string error;
    if (auto text = ReadSaveFile()) {
        if (text->empty()) return {SavedState::Source::SaveFile, "", json::object()};
        if (auto parsed = ParseSaveText(*text, error)) return {SavedState::Source::SaveFile, *text, *parsed};
        Log::Error("Save file {} is unreadable, trying the key-value copy: {}", FileName, error);
    }
    std::string copy = KeyValueStore::Current().GetString(KeyValueCopyKey);
    if (copy.empty()) return {};
    if (auto parsed = ParseSaveText(copy, error)) return {SavedState::Source::KeyValueCopy, copy, *parsed};
    Log::Error("The key-value copy of the save is unreadable too, starting with no saved state: {}", error);
    return {};
}

// The JSON text of the save file; empty when the file is missing or unreadable.
std::optional<std::string> Database::ReadSaveFile() {
    if (!DataFolder::Exists(FileName)) return std::nullopt;
    std::string error;
    auto bytes = DataFolder::Read(FileName, error);
    std::optional<std::string> text;
    if (bytes) text = NrbfStream::Read(*bytes, error);
    if (!text) Log::Error("Save file {} is unreadable, trying the key-value copy: {}", FileName, error);
    return text;
}

std::optional<json> Database::ParseSaveText(const std::string& text, std::string& error) {
    // Copying and writing a value recurse once per level; a corrupt file must not overflow the stack.
    constexpr int MaxDepth = 100;
    bool tooDeep = false;
    json parsed;
    try {
        parsed = json::parse(text, [&](int depth, json::parse_event_t, json&) {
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
        data->Set(wrapper["value"]);
        dictionary.emplace(key, std::move(data));
    }
    return dictionary;
}

std::string Database::SaveText() const {
    json state = json::object();
    for (auto& [key, data] : saveRuntimeData) {
        json wrapper = json::object();
        wrapper["value"] = data->ToJson();
        state[key] = std::move(wrapper);
    }
    // Text that is not valid UTF-8 is saved with replacement characters rather than not at all.
    return state.dump(-1, ' ', false, json::error_handler_t::replace);
}

bool Database::ForceWriteSave() {
    GamePlaytimeController::Instance().Save();
    std::string text;
    try {
        text = SaveText();
    } catch (const json::exception& e) {
        Log::Error("Save not written: {}", e.what());
        return false;
    }
    return SaveBinary(text) && SaveKeyValueCopy(text);
}

bool Database::SaveBinary(const std::string& text) {
    std::string error;
    if (DataFolder::Write(FileName, NrbfStream::Write(text), error)) return true;
    Log::Error("Save file not written, the last one is kept: {}", error);
    return false;
}

bool Database::SaveKeyValueCopy(const std::string& text) {
    auto& store = KeyValueStore::Current();
    store.SetString(KeyValueCopyKey, text);
    return store.Flush();
}

void Database::ForceResetSave() {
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
