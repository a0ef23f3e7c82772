/*
 * Turns comma-separated text into tables, record lists and grid layers. Split cuts the text into
 * views, which are copied to strings when stored or handed to a callback. ReadTable gathers its
 * problems and throws them together, while ParseCSV feeds cells to a callback and logs what goes
 * wrong. ReadGridLayoutCSV runs ParseCSV once per layer.
 */
#include "framework/data/CSVReader.h"

#include "engine/core/Log.h"
#include "engine/storage/Resources.h"
#include "framework/data/CellParse.h"

#include <exception>
#include <unordered_set>

namespace tf {

namespace {

// Every piece between separators, empty ones included.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
    // The list is never empty: "a,,b" gives three pieces, and an empty text gives one empty piece.
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string_view::npos;
         start = at + separator.size())
        pieces.push_back(text.substr(start, at - start));
    pieces.push_back(text.substr(start));
    return pieces;
}

// Spreadsheet programs start what they save with a UTF-8 byte-order mark; it is not part of the text.
std::string_view WithoutByteOrderMark(std::string_view text) {
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    if (text.starts_with(mark)) text.remove_prefix(mark.size());
    return text;
}

std::string Summary(const std::vector<DataProblem>& problems) {
    std::string text;
    for (auto& problem : problems)
        text += (text.empty() ? "" : "; ") + problem.ToString();
    return text;
}

} // namespace

// The base is built first, so Summary reads the problems before they are moved away.
CSVError::CSVError(std::vector<DataProblem> problems)
    : std::runtime_error(Summary(problems)), Problems(std::move(problems)) {}

CSVTable CSVReader::ReadTable(std::string_view text) {
    // Split yields at least one line, so lines[0] exists even for an empty text. A CR before the
    // LF goes when the last cell is trimmed.
    auto lines = Split(WithoutByteOrderMark(text), "\n");
    CSVTable table;
    std::vector<DataProblem> problems;
    std::unordered_set<std::string_view> seen;
    int column = 0;
    for (auto name : Split(lines[0], ",")) {
        ++column;
        name = TrimCell(name);
        if (!seen.insert(name).second)
            problems.push_back({"", 1, column, std::string(name), "the header names this column twice"});
        table.Columns.emplace_back(name);
    }
    for (size_t i = 1; i < lines.size(); ++i) {
        // A blank line still makes a row, with an empty first column, which keeps the rows in step
        // with the line numbers.
        auto cells = Split(lines[i], ",");
        if (cells.size() > table.Columns.size()) {
            // Columns count from 1: with 3 in the header, a line of 5 cells is reported at column
            // 4, which is cells[3].
            int extra = int(table.Columns.size()) + 1;
            problems.push_back({"", int(i) + 1, extra, std::string(TrimCell(cells[extra - 1])),
                                fmt::format("{} cells where the header has {} columns", cells.size(),
                                            table.Columns.size())});
            // Leaving a row out shifts those after it, but the throw below discards the table
            // anyway.
            continue;
        }
        CSVRow& row = table.Rows.emplace_back();
        for (size_t j = 0; j < cells.size(); ++j)
            row.emplace(table.Columns[j], TrimCell(cells[j]));
    }
    if (!problems.empty()) throw CSVError(std::move(problems));
    return table;
}

std::vector<std::string> CSVReader::ReadPreprocessedArray(std::string_view text) {
    auto pieces = Split(WithoutByteOrderMark(text), RecordSeparator);
    return {pieces.begin(), pieces.end()};
}

void CSVReader::ParseCSV(std::string_view csvContent,
                         const std::function<void(const std::string&, int, int)>& processCell,
                         bool isRawString) {
    try {
        // Declared outside the branch because csvContent becomes a view of it.
        std::string loaded;
        if (!isRawString) {
            loaded = engine::Resources::ReadText(std::string(csvContent)).value_or("");
            csvContent = loaded;
        }
        csvContent = WithoutByteOrderMark(csvContent);
        std::vector<std::string_view> lines;
        size_t start = 0;
        // The pass at i == size ends a last line that has no line break. In a CRLF the LF finds i
        // == start and adds nothing.
        for (size_t i = 0; i <= csvContent.size(); ++i) {
            if (i < csvContent.size() && csvContent[i] != '\n' && csvContent[i] != '\r') continue;
            if (i > start) lines.push_back(csvContent.substr(start, i - start));
            start = i + 1;
        }
        int n = int(lines.size());
        for (int i = 0; i < n; ++i) {
            int x = 0;
            // With 5 lines, y runs 3, 2, 1, 0, -1 from the first to the last.
            for (auto cell : Split(lines[i], ","))
                processCell(std::string(TrimCell(cell)), x++, n - 2 - i);
        }
    } catch (const std::exception& e) {
        engine::Log::Error("Error processing CSV: {}", e.what());
    }
}

namespace {

// A layer cell that must be a number; the throw is caught by ParseCSV's guard.
int CellNumber(const std::string& text, int x, int y) {
    if (auto value = ParseIntCell(text)) return *value;
    throw std::invalid_argument(fmt::format("'{}' at cell ({}, {}) is not an integer", text, x, y));
}

bool Skipped(const std::string& text) {
    return text.empty() || text == "B";
}

} // namespace

GridLayoutData CSVReader::ReadGridLayoutCSV(std::string_view costLayerPath, std::string_view objectLayerPath,
                                            std::string_view tileLayerPath, std::string_view clusterLayer) {
    // Each layer has its own ParseCSV call, so a bad number ends only that layer, and the cells
    // read before it stay. y depends on each text's own line count, so the layers line up only
    // when they have equally many non-blank lines.
    GridLayoutData data;
    ParseCSV(
        costLayerPath,
        [&](const std::string& text, int x, int y) {
            if (!Skipped(text)) data.costLayer[{x, y}] = CellNumber(text, x, y);
        },
        true);
    ParseCSV(
        objectLayerPath,
        [&](const std::string& text, int x, int y) {
            if (!Skipped(text)) data.objectLayer[{x, y}] = text;
        },
        true);
    ParseCSV(
        clusterLayer,
        [&](const std::string& text, int x, int y) {
            if (!Skipped(text)) data.clusterLayer[{x, y}] = CellNumber(text, x, y);
        },
        true);
    ParseCSV(
        tileLayerPath,
        [&](const std::string& text, int x, int y) {
            if (Skipped(text)) return;
            data.tileLayer[{x, y}] = text;
            // Only tiles feed the grid size; cells of the other layers do not.
            data.UpdateGridSize(x, y);
        },
        true);
    return data;
}

} // namespace tf
