#pragma once

#include "engine/core/Log.h"
#include "framework/core/Singleton.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tf {

namespace detail {
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

// Conversions of the common value types live in Database.cpp: GCC 12 reports false out-of-bounds
// accesses when string conversions of nlohmann::json are inlined into optimised callers.
nlohmann::json ToJson(float value);
nlohmann::json ToJson(const std::string& value);
nlohmann::json ToJson(const std::vector<std::string>& value);
nlohmann::json ToJson(const std::set<std::string>& value);
template <class T>
nlohmann::json ToJson(const T& value) {
    if constexpr (IsSharedPtr<T>::value)
        return value ? nlohmann::json(*value) : nlohmann::json();
    else
        return nlohmann::json(value);
}
// Reads j as T with the strictness of a typed read: no number is cut to fit, no type guessed.
template <class T>
std::optional<T> FromJson(const nlohmann::json& j, std::string& error);
template <class T>
void ReadSavedField(const nlohmann::json& j, const char* name, T& field);
} // namespace detail

// Declares a saved record's JSON form (one member per field, under its name) next to the record:
// like NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE, but each field is read with the checks of a typed read,
// so a saved number that does not fit its field refuses the record instead of being cut.
#define TF_SAVED_FIELD_FROM_JSON(field) ::tf::detail::ReadSavedField(tf_json, #field, tf_record.field);
#define TF_SAVED_RECORD(Type, ...)                                                                           \
    inline void to_json(nlohmann::json& nlohmann_json_j, const Type& nlohmann_json_t) {                      \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                             \
    }                                                                                                        \
    inline void from_json(const nlohmann::json& tf_json, Type& tf_record) {                                  \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(TF_SAVED_FIELD_FROM_JSON, __VA_ARGS__))                     \
    }

// The game's one store of saved state: typed values by string key, kept in memory. A key written
// with save = true is persistent; ForceWriteSave writes the persistent keys, as one JSON object,
// to the save file (an MS-NRBF stream) and to the key-value store under "save_runtime_data".
// Initialize loads the file, or the key-value copy when the file is missing or unreadable. An
// unreadable file (a torn one, one of a newer format) is kept aside before anything is written, and
// the player is told where; a failed write is told to the player once per run and tried again at
// the next save.
//
// Values may be bool, int32_t, int64_t, float, DateTime, std::string, or any type with
// to_json/from_json (sets and lists of strings, records). A std::shared_ptr<Record> is kept as the
// caller's own object: what its owner changes later is what the next write sees.
class Database : public Singleton<Database> {
public:
    static constexpr const char* FILENAME = "/savefile.sav";
    static constexpr const char* KeyValueCopyKey = "save_runtime_data";

    // One stored value of any type. A value loaded from the save is generic JSON until it is read
    // with a type, and then held in that type.
    class DataWrapperBase {
    public:
        template <class T>
        const T* TryGet() const {
            auto* typed = dynamic_cast<const Typed<T>*>(value.get());
            return typed ? &typed->value : nullptr;
        }
        template <class T>
        void Set(const T& v) {
            if (auto* typed = dynamic_cast<Typed<T>*>(value.get()))
                typed->value = v;
            else
                value = std::make_unique<Typed<T>>(v);
        }
        nlohmann::json ToJson() const { return value ? value->ToJson() : nlohmann::json(); }

    private:
        struct Holder {
            virtual ~Holder() = default;
            virtual nlohmann::json ToJson() const = 0;
        };
        template <class T>
        struct Typed final : Holder {
            explicit Typed(const T& v) : value(v) {}
            nlohmann::json ToJson() const override { return detail::ToJson(value); }
            T value;
        };
        std::unique_ptr<Holder> value;
    };

    // Where a start finds its saved state, and the JSON text it holds.
    struct SavedState {
        enum class Source { SaveFile, KeyValueCopy, Nothing };
        Source source = Source::Nothing;
        std::string text;
        nlohmann::json json = nlohmann::json::object();
        // Why a save file that is there was refused; empty when it read or is missing.
        std::optional<std::string> refusal;
    };
    // Reads the save file, else the key-value copy, logging why each one that exists is refused.
    static SavedState ReadSavedState();

    template <class T>
    T GetData(std::string_view key, T d);
    std::string GetData(std::string_view key, const char* d) { return GetData<std::string>(key, d); }

    template <class T>
    void SetData(std::string_view key, const T& value, bool save);
    void SetData(std::string_view key, const char* value, bool save) {
        SetData<std::string>(key, std::string(value), save);
    }

    bool HasData(std::string_view key) const { return runtimeData.contains(key); }
    // Forgets the key, saved or not; the next write of the save leaves it out.
    void DeleteData(std::string_view key);

    // False, with the reason logged, when the file could not be written; the last good file and
    // the key-value copy are then left as they were.
    bool ForceWriteSave();
    // Title and first words of the notice a failed write gives the player, before its reason.
    static constexpr const char* WriteFailedTitle = "Progress not saved";
    static constexpr const char* WriteFailedText = "Progress could not be saved: ";
    void ForceResetSave();
    // The JSON text of the persistent keys as ForceWriteSave writes it.
    std::string SaveText() const;

protected:
    void Initialize() override;

private:
    using Dictionary = std::map<std::string, std::shared_ptr<DataWrapperBase>, std::less<>>;

    static std::optional<std::string> ReadSaveFile(std::string& error);
    static std::optional<nlohmann::json> ParseSaveText(const std::string& text, std::string& error);
    static Dictionary BuildDictionary(const nlohmann::json& json);
    void KeepRefusedFileAside(bool restoredFromCopy);
    bool SaveBinary(const std::string& text, std::string& error);
    bool SaveKeyValueCopy(const std::string& text, std::string& error);
    void ReportFailedWrite(const std::string& what, const std::string& error);

    Dictionary runtimeData;
    Dictionary saveRuntimeData;
    bool keepFileInPlace = false; // an unreadable file that could not be moved aside
    bool failureTold = false;
};

template <class T>
T Database::GetData(std::string_view key, T d) {
    auto it = runtimeData.find(key);
    if (it == runtimeData.end()) return d;
    if (auto* held = it->second->TryGet<T>()) return *held;
    std::string error;
    if (auto read = detail::FromJson<T>(it->second->ToJson(), error)) {
        SetData(key, *read, saveRuntimeData.contains(key));
        return *read;
    }
    engine::Log::Error("Database: '{}' cannot be read as the requested type: {}", key, error);
    return d;
}

template <class T>
void Database::SetData(std::string_view key, const T& value, bool save) {
    auto it = runtimeData.find(key);
    if (it == runtimeData.end())
        it = runtimeData.emplace(std::string(key), std::make_shared<DataWrapperBase>()).first;
    it->second->Set(value);
    if (auto saved = saveRuntimeData.find(key); saved != saveRuntimeData.end()) {
        if (saved->second != it->second) saved->second->Set(value);
    } else if (save) {
        saveRuntimeData.emplace(std::string(key), it->second);
    }
}

namespace detail {

std::string JsonTypeName(const nlohmann::json& j);

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class T>
std::optional<T> FromJson(const nlohmann::json& j, std::string& error) {
    auto refuse = [&](const char* wanted) {
        error = std::string("expected ") + wanted + ", found " + JsonTypeName(j);
        return std::optional<T>{};
    };
    try {
        if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_boolean()) return refuse("a boolean");
            return j.get<bool>();
        } else if constexpr (std::is_integral_v<T>) {
            if (!j.is_number_integer()) return refuse("an integer");
            constexpr auto max = uint64_t(std::numeric_limits<T>::max());
            constexpr auto min = int64_t(std::numeric_limits<T>::min());
            bool fits =
                j.is_number_unsigned()
                    ? j.get<uint64_t>() <= max
                    : j.get<int64_t>() >= min && (j.get<int64_t>() < 0 || uint64_t(j.get<int64_t>()) <= max);
            if (!fits) return refuse("an integer in range");
            return j.get<T>();
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!j.is_number()) return refuse("a number");
            double v = j.get<double>();
            if (!std::isfinite(v) || std::fabs(v) > double(std::numeric_limits<T>::max()))
                return refuse("a number in range");
            return static_cast<T>(v);
        } else if constexpr (IsVector<T>::value && !std::is_same_v<T, std::vector<std::string>>) {
            if (!j.is_array()) return refuse("a list");
            T list;
            for (const auto& item : j) {
                auto read = FromJson<typename T::value_type>(item, error);
                if (!read) return std::nullopt;
                list.push_back(std::move(*read));
            }
            return list;
        } else if constexpr (IsSharedPtr<T>::value) {
            if (j.is_null()) return T{};
            return std::make_shared<typename T::element_type>(j.get<typename T::element_type>());
        } else {
            return j.get<T>();
        }
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

template <class T>
void ReadSavedField(const nlohmann::json& j, const char* name, T& field) {
    std::string error;
    auto read = FromJson<T>(j.at(name), error);
    if (!read) throw nlohmann::json::type_error::create(302, std::string(name) + ": " + error, &j);
    field = std::move(*read);
}

} // namespace detail

} // namespace tf
