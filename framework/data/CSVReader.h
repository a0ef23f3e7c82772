#pragma once

#include "framework/data/DataProblem.h"
#include "framework/data/GridLayoutData.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tf {

// One line of a table: column name -> cell text, holding only the columns the line had cells for.
using CSVRow = std::unordered_map<std::string, std::string>;

// A sheet with a header line. Rows[i] is line i + 2 of the text (the header is line 1).
struct CSVTable {
    std::vector<std::string> Columns;
    std::vector<CSVRow> Rows;
};

// A sheet that cannot be read at all; every problem found is listed (their File left empty).
class CSVError : public std::runtime_error {
public:
    explicit CSVError(std::vector<DataProblem> problems);
    std::vector<DataProblem> Problems;
};

// Plain CSV: a comma always separates cells, quotes mean nothing, no escaping. Texts that need commas
// or line breaks use the preprocessed array instead. Every reading skips a leading UTF-8 byte-order
// mark.
class CSVReader {
public:
    static constexpr std::string_view RecordSeparator = "\n\x1e";

    // Lines split at LF only; cells trimmed. Throws CSVError on a line with more cells than the header
    // has columns, or a header naming a column twice.
    static CSVTable ReadTable(std::string_view text);
    // Entries split at LF + U+001E, untrimmed; never fails.
    static std::vector<std::string> ReadPreprocessedArray(std::string_view text);
    // Calls processCell(trimmed cell, x, y) for every cell; lines split at LF and CR with blanks
    // dropped, and line i of n gets y = n - 2 - i. An error thrown by a callback is logged as
    // "Error processing CSV: <message>" and ends this content. Without isRawString, csvContent names
    // a resource file to read instead (nothing when it is missing).
    static void ParseCSV(std::string_view csvContent,
                         const std::function<void(const std::string&, int, int)>& processCell,
                         bool isRawString);
    // The four layers of one grid level, each the whole text of its file. Empty and "B" cells are skipped.
    static GridLayoutData ReadGridLayoutCSV(std::string_view costLayerPath, std::string_view objectLayerPath,
                                            std::string_view tileLayerPath, std::string_view clusterLayer);
};

} // namespace tf
