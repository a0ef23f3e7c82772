/*
 * Loads sheets and localisation lists from resources while the loader is constructed, then answers
 * text lookups. A sheet passes from LoadFileData through ReadTable, which parses it, to ReadRows,
 * which gives the callback one row at a time. Missing sheets or lists, unreadable tables and bad
 * rows go to Report, which logs and stores them so that loading carries on. Part factories live in
 * a process-wide registry, and the constructor uses only those registered before it runs.
 */
#include "framework/data/DataLoader.h"

#include "engine/core/Log.h"
#include "engine/storage/Resources.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace tf {

namespace {

struct Registry {
    std::array<DataLoader::PartFactory, 2> factories;
    std::function<std::string()> language = [] { return std::string("en"); };
};
Registry& GetRegistry() {
    // Built on first use, so a registration made by another file's static initialiser finds it
    // ready.
    static Registry registry;
    return registry;
}

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c); });
    return text;
}

} // namespace

void DataLoader::RegisterPart(Step step, PartFactory factory) {
    GetRegistry().factories[size_t(step)] = std::move(factory);
}

void DataLoader::SetLanguageSource(std::function<std::string()> source) {
    GetRegistry().language = std::move(source);
}

DataLoader::DataLoader() {
    if (sheetPath.empty()) sheetPath = DefaultSheetPath;
    auto& factories = GetRegistry().factories;
    // Parts depend on this order: the Game part loads before the loader has read localisation or
    // items, the Merge part after both. A step without a factory is skipped.
    if (factories[size_t(Step::Game)]) AddPart(factories[size_t(Step::Game)]());
    LoadLocalizationData();
    LoadIdleArcade();
    if (factories[size_t(Step::Merge)]) AddPart(factories[size_t(Step::Merge)]());
}

void DataLoader::AddPart(std::unique_ptr<Part> part) {
    // The part joins the list only after loading, so it is not yet in parts while its Load runs.
    part->Load(*this);
    parts.push_back(std::move(part));
}

void DataLoader::Report(DataProblem problem) {
    engine::Log::Error("Data: {}", problem.ToString());
    problems.push_back(std::move(problem));
}

std::string DataLoader::FileName(std::string_view name) const {
    return fmt::format(fmt::runtime(DATA_PATH), sheetPath, name);
}

std::optional<CSVTable> DataLoader::LoadFileData(std::string_view name) {
    // Problems name the sheet under sheetPath, without extension, even when the text comes from
    // the default folder.
    std::string file = FileName(name);
    auto text = engine::Resources::ReadText(file + SheetExtension);
    if (!text)
        text = engine::Resources::ReadText(fmt::format(fmt::runtime(DATA_PATH), DefaultSheetPath, name) +
                                           SheetExtension);
    if (!text) {
        Report({file, 0, 0, "", "the sheet is missing"});
        return std::nullopt;
    }
    return ReadTable(file, *text);
}

std::optional<CSVTable> DataLoader::ReadTable(const std::string& file, std::string_view text) {
    try {
        return CSVReader::ReadTable(text);
    } catch (const CSVError& error) {
        // CSVReader leaves File empty because it sees only text, so the name is filled in on a
        // copy of each problem.
        for (auto problem : error.Problems) {
            problem.File = file;
            Report(std::move(problem));
        }
        return std::nullopt;
    }
}

void DataLoader::ReadSheet(std::string_view name, const std::function<void(SheetRow&)>& read) {
    if (auto table = LoadFileData(name)) ReadRows(FileName(name), *table, read);
}

void DataLoader::ReadTableRows(const std::string& file, std::string_view text,
                               const std::function<void(SheetRow&)>& read) {
    if (auto table = ReadTable(file, text)) ReadRows(file, *table, read);
}

void DataLoader::ReadRows(const std::string& file, const CSVTable& table,
                          const std::function<void(SheetRow&)>& read) {
    // Problems are collected over the whole table and reported after the last row, so a bad row
    // does not stop the rest.
    std::vector<DataProblem> found;
    for (size_t i = 0; i < table.Rows.size(); ++i) {
        SheetRow row(file, table, i, found);
        read(row);
    }
    for (auto& problem : found)
        Report(std::move(problem));
}

std::string DataLoader::LoadFileDataAtRoot(std::string_view name, std::string_view fallback) {
    auto at = [](std::string_view n) {
        return engine::Resources::ReadText(fmt::format(fmt::runtime(DATA_ROOT_PATH), n) + SheetExtension);
    };
    // A missing file is not reported here: the caller gets the fallback's text, or an empty
    // string.
    if (auto text = at(name)) return *text;
    if (fallback.empty()) return "";
    return at(fallback).value_or("");
}

std::optional<std::string> DataLoader::ReadList(const std::string& name) {
    std::string file = fmt::format(fmt::runtime(locDataPath), name);
    auto text = engine::Resources::ReadText(file + ListExtension);
    if (!text) Report({file, 0, 0, "", "the localisation list is missing"});
    return text;
}

void DataLoader::LoadLocalizationData() {
    // Both lists are read before either is checked, so one load reports both when both are
    // missing. The language "en" asks for LOCALIZATION_EN.
    auto keys = ReadList("LOCALIZATION_KEY");
    auto texts = ReadList("LOCALIZATION_" + Upper(GetRegistry().language()));
    if (!keys || !texts) return;
    auto keyList = CSVReader::ReadPreprocessedArray(*keys);
    auto textList = CSVReader::ReadPreprocessedArray(*texts);
    // Keys and texts pair up by position: 5 keys with 3 texts store the first 3 pairs.
    size_t count = std::min(keyList.size(), textList.size());
    // Not cleared first: keys past the end of a shorter list keep the previous language's text.
    for (size_t i = 0; i < count; ++i)
        LocalizationData.InsertOrAssign(std::move(keyList[i]), std::move(textList[i]));
}

void DataLoader::ReloadLocalizationData() {
    // Asks the language source again, so a changed language takes effect here.
    LoadLocalizationData();
}

void DataLoader::LoadIdleArcade() {
    ReadSheet("ITEM_DATA", [this](SheetRow& row) {
        // The tf:: is needed because the loader's member ItemData hides the type of that name.
        tf::ItemData item;
        item.id = row.String("id");
        item.image = row.String("image");
        item.producePrefab = row.String("producePrefab");
        item.harvestPrefab = row.String("harvestPrefab");
        // An empty cell keeps the default that the item was built with.
        if (!row.IsEmpty("showOnHUD")) item.showOnHUD = row.Bool("showOnHUD");
        if (!row.Ok()) return;
        // The first row with an id wins; a later one is reported and not stored.
        if (!ItemData.TryAdd(item.id, item)) row.Fail("id", "this id is already used by an earlier row");
    });
}

bool DataLoader::TryGetLocalized(std::string_view key, std::string& value) const {
    if (const std::string* text = LocalizationData.Find(key)) {
        // Written only on a hit, so a miss leaves the caller's string as it was.
        value = *text;
        return true;
    }
    engine::Log::Warning("Localization: Could not find key {}", key);
    return false;
}

bool DataLoader::TryGetLocalized(std::string_view key, std::string& value,
                                 const std::vector<std::string>& args) const {
    std::string text;
    if (!TryGetLocalized(key, text)) return false;
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    for (auto& arg : args)
        store.push_back(arg);
    // The result is true even when the placeholders do not fit; value then holds the unformatted
    // text.
    value = FormatLocalized(text, store, key);
    return true;
}

std::string DataLoader::GetLocalized(std::string_view key) const {
    std::string value;
    return TryGetLocalized(key, value) ? value : std::string(key);
}

std::string DataLoader::FormatLocalized(std::string_view text,
                                        fmt::dynamic_format_arg_store<fmt::format_context>& args,
                                        std::string_view key) {
    try {
        // Placeholders are checked at run time: "{0} of {1}" with one argument throws, while spare
        // arguments are ignored.
        return fmt::vformat(text, args);
    } catch (const fmt::format_error& e) {
        // A text whose placeholders do not fit its arguments is shown as written.
        engine::Log::Error("Localization: text of {} does not take its arguments: {}", key, e.what());
        return std::string(text);
    }
}

} // namespace tf
