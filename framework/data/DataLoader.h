#pragma once

#include "framework/core/Singleton.h"
#include "framework/data/CSVReader.h"
#include "framework/data/DataProblem.h"
#include "framework/data/InsertionOrderedMap.h"
#include "framework/data/ItemData.h"
#include "framework/data/SheetRow.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tf {

// The holder of the game's tabular data and of the localised texts of the current language. Its
// construction reads every sheet, in the fixed order Game, Localization, IdleArcade, Merge. The framework
// knows no game records, so the Game and Merge steps are Parts registered by their layers before first
// use (the app wires them at start); a Part asked for but never registered is built and loaded then.
//
// The sheets ship with the game. A broken one does not stop the run: every problem (file, line, column,
// bad text) is logged and kept in Problems(), and the tables hold the rows that did read.
class DataLoader : public Singleton<DataLoader> {
public:
    static constexpr const char* DATA_PATH = "Data/{0}/{1}";
    static constexpr const char* DATA_ROOT_PATH = "Data/{0}";
    static constexpr const char* locDataPath = "Data/Localization/{0}";
    static constexpr const char* DefaultSheetPath = "Game_Data";
    // Text resources carry an extension on disk: tables and layers .csv, localisation lists .txt.
    static constexpr const char* SheetExtension = ".csv";
    static constexpr const char* ListExtension = ".txt";

    enum class Step { Game, Merge };
    // The tables of a layer above: reads its sheets through the loader.
    class Part {
    public:
        virtual ~Part() = default;
        virtual void Load(DataLoader& loader) = 0;
    };
    using PartFactory = std::function<std::unique_ptr<Part>()>;
    // Registering a step again replaces it; takes effect at the next construction.
    static void RegisterPart(Step step, PartFactory factory);
    // The language whose texts are loaded; the localisation service installs its own. Default "en".
    static void SetLanguageSource(std::function<std::string()> source);

    template <class T>
    T& GetPart();

    DataLoader();

    InsertionOrderedMap<std::string> LocalizationData;
    InsertionOrderedMap<tf::ItemData> ItemData;

    bool TryGetLocalized(std::string_view key, std::string& value) const;
    template <class... A>
    bool TryGetLocalized(std::string_view key, std::string& value, const A&... args) const;
    // Arguments already turned into text, as a label holds them.
    bool TryGetLocalized(std::string_view key, std::string& value,
                         const std::vector<std::string>& args) const;
    std::string GetLocalized(std::string_view key) const;
    // The text of key with args, or fallback where the sheet has no such key.
    template <class... A>
    std::string LocalizedOr(std::string_view key, std::string fallback, const A&... args) const;
    void ReloadLocalizationData();
    const tf::ItemData* GetItemData(std::string_view id) const { return ItemData.Find(id); }

    // What reading a sheet has found wrong so far, in order.
    const std::vector<DataProblem>& Problems() const { return problems; }

    // Reading for the Parts. ReadSheet calls read once per row of sheet name (under DATA_PATH, falling
    // back to "Game_Data"); a missing or unreadable sheet is a problem. LoadFileDataAtRoot gives the text
    // of "Data/" + name, else of "Data/" + fallback, else empty, and is never a problem.
    void ReadSheet(std::string_view name, const std::function<void(SheetRow&)>& read);
    // The same for a table already in hand (file names it in problems); an unreadable one is a problem.
    void ReadTableRows(const std::string& file, std::string_view text,
                       const std::function<void(SheetRow&)>& read);
    std::optional<CSVTable> LoadFileData(std::string_view name);
    std::string LoadFileDataAtRoot(std::string_view name, std::string_view fallback);
    std::string FileName(std::string_view name) const;
    // Notes a problem: logged and kept.
    void Report(DataProblem problem);

private:
    void LoadLocalizationData();
    void LoadIdleArcade();
    void AddPart(std::unique_ptr<Part> part);
    std::optional<CSVTable> ReadTable(const std::string& file, std::string_view text);
    void ReadRows(const std::string& file, const CSVTable& table, const std::function<void(SheetRow&)>& read);
    std::optional<std::string> ReadList(const std::string& name);
    static std::string FormatLocalized(std::string_view text,
                                       fmt::dynamic_format_arg_store<fmt::format_context>& args,
                                       std::string_view key);

    std::string sheetPath;
    std::vector<std::unique_ptr<Part>> parts;
    std::vector<DataProblem> problems;
};

template <class T>
T& DataLoader::GetPart() {
    for (auto& part : parts)
        if (auto* typed = dynamic_cast<T*>(part.get())) return *typed;
    auto made = std::make_unique<T>();
    T& typed = *made;
    AddPart(std::move(made));
    return typed;
}

template <class... A>
bool DataLoader::TryGetLocalized(std::string_view key, std::string& value, const A&... args) const {
    std::string text;
    if (!TryGetLocalized(key, text)) return false;
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    (store.push_back(args), ...);
    value = FormatLocalized(text, store, key);
    return true;
}

template <class... A>
std::string DataLoader::LocalizedOr(std::string_view key, std::string fallback, const A&... args) const {
    std::string text;
    return TryGetLocalized(key, text, args...) ? text : fallback;
}

} // namespace tf
