/*
 * Covers the reading of CSV text in its several forms: tables with a header, lists with a special
 * separator, plain cells passed to a callback, and the layers of a grid layout. Tables are strict
 * and throw one CSVError holding the problems found, while a layout logs a bad cell and carries on
 * with its other layers. Most tests pass the text in directly; the one that reads by resource name
 * uses the folder fixture.
 */
#include "framework/data/CSVReader.h"
#include "DataFolderFixture.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using tf::CSVError;
using tf::CSVReader;
using tf::CSVRow;
using tf::CSVTable;
using tf::GridCoord;
using tf::engine::Log;

namespace {

struct TableCase {
    const char* name;
    std::string text;
    std::vector<CSVRow> rows;
};

class ReadTableTest : public ::testing::TestWithParam<TableCase> {};

TEST_P(ReadTableTest, RowsInLineOrder) {
    EXPECT_EQ(CSVReader::ReadTable(GetParam().text).Rows, GetParam().rows);
}

// Short lines map only the columns they reach, so "A" under "id,name" has no "name" entry at all,
// not an empty one. A line with no text still has one empty cell and gives a row with an empty id.
// Quotes have no special meaning, so "x,y" in quotes is split at its comma and the quotes stay in
// the cells.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadTableTest,
    ::testing::Values(
        TableCase{"NoFinalLineFeed",
                  "id,cost\nA,5\nB,6",
                  {{{"id", "A"}, {"cost", "5"}}, {{"id", "B"}, {"cost", "6"}}}},
        // The piece after the last LF is a line too: it maps only the first column.
        TableCase{
            "CrLfAndBlanksTrimmed", "id , cost\r\n A , 5\r\n", {{{"id", "A"}, {"cost", "5"}}, {{"id", ""}}}},
        TableCase{"ShortLineLacksColumns", "id,name\nA", {{{"id", "A"}}}},
        TableCase{"QuotesAreOrdinary", "a,b\n\"x,y\"", {{{"a", "\"x"}, {"b", "y\""}}}},
        TableCase{"EmptyLineInside", "id,cost\n\nB,6", {{{"id", ""}}, {{"id", "B"}, {"cost", "6"}}}},
        TableCase{"HeaderOnly", "id,cost", {}}, TableCase{"EmptyText", "", {}},
        // As spreadsheet programs save it.
        TableCase{"ByteOrderMark", "\xEF\xBB\xBFid,cost\r\nA,5", {{{"id", "A"}, {"cost", "5"}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CSVReaderTest, TableKeepsTheHeaderOrder) {
    CSVTable table = CSVReader::ReadTable(" b ,a\n1,2");
    EXPECT_EQ(table.Columns, (std::vector<std::string>{"b", "a"}));
}

struct BadTableCase {
    const char* name;
    std::string text;
    int line;
    int column;
    std::string cell;
};

class BadTableTest : public ::testing::TestWithParam<BadTableCase> {};

TEST_P(BadTableTest, FailsNamingLineColumnAndText) {
    const auto& c = GetParam();
    try {
        CSVReader::ReadTable(c.text);
        // Reached only when nothing was thrown; it records the failure and leaves the test.
        FAIL() << "the table was read";
    } catch (const CSVError& error) {
        ASSERT_EQ(error.Problems.size(), 1u);
        EXPECT_EQ(error.Problems[0].Line, c.line);
        EXPECT_EQ(error.Problems[0].Column, c.column);
        EXPECT_EQ(error.Problems[0].Text, c.cell);
    }
}

// In "id,cost / A,1 / B,2,3" the cell "3" is the third on the third line, hence 3 and 3. The
// duplicate column is written " id" and matches "id" only after trimming, so the reported text is
// the trimmed one.
INSTANTIATE_TEST_SUITE_P(Cases, BadTableTest,
                         ::testing::Values(BadTableCase{"ExtraCell", "id\nA,B", 2, 2, "B"},
                                           BadTableCase{"ExtraCellLater", "id,cost\nA,1\nB,2,3", 3, 3, "3"},
                                           BadTableCase{"DuplicateColumn", "id,cost, id\nA,1,2", 1, 3, "id"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CSVReaderTest, EveryBadLineIsListed) {
    try {
        CSVReader::ReadTable("id\nA,1\nB\nC,2,3");
        FAIL() << "the table was read";
    } catch (const CSVError& error) {
        ASSERT_EQ(error.Problems.size(), 2u);
        EXPECT_EQ(error.Problems[0].Line, 2);
        EXPECT_EQ(error.Problems[1].Line, 4);
    }
}

TEST(CSVReaderTest, PreprocessedArraySplitsOnlyAtTheTwoCharacterSeparator) {
    // The literals are split after \x1e because a hex escape takes in every hex digit that
    // follows, and the "b" would become part of it. The separator at the end of the text yields a
    // last, empty entry.
    EXPECT_EQ(CSVReader::ReadPreprocessedArray("a\n\x1e"
                                               "b,c\n\x1e"),
              (std::vector<std::string>{"a", "b,c", ""}));
    // Here the line feed and \x1e occur but not next to each other, so nothing is split and spaces
    // and quotes are kept.
    EXPECT_EQ(CSVReader::ReadPreprocessedArray(" two\nlines \"q\"\x1e"),
              (std::vector<std::string>{" two\nlines \"q\"\x1e"}));
}

TEST(CSVReaderTest, ListsAndLayersSkipAByteOrderMarkToo) {
    EXPECT_EQ(CSVReader::ReadPreprocessedArray("\xEF\xBB\xBFkey\n\x1e"
                                               "next"),
              (std::vector<std::string>{"key", "next"}));
    std::vector<std::string> cells;
    CSVReader::ParseCSV(
        "\xEF\xBB\xBFg,B", [&](const std::string& text, int, int) { cells.push_back(text); }, true);
    EXPECT_EQ(cells, (std::vector<std::string>{"g", "B"}));
}

TEST(CSVReaderTest, ParseCsvNumbersLinesFromTheTopDownSkippingBlanks) {
    std::vector<std::tuple<std::string, int, int>> cells;
    CSVReader::ParseCSV(
        "a, b\r\n\r\n\nc\n", [&](const std::string& text, int x, int y) { cells.emplace_back(text, x, y); },
        true);
    using Cell = std::tuple<std::string, int, int>;
    // The first line is y = 0 and each later line goes down by one. Blank lines are not counted,
    // so "c" on the fourth line gets y = -1.
    EXPECT_EQ(cells, (std::vector<Cell>{{"a", 0, 0}, {"b", 1, 0}, {"c", 0, -1}}));
}

class ParseResourceTest : public DataFolderFixture {};

// With the flag false, the first argument is a path to read and not the text itself. A path that
// does not exist makes no callbacks.
TEST_F(ParseResourceTest, WithoutRawStringTheContentNamesAResource) {
    Write("Data/layer.csv", "a,b\nc");
    std::vector<std::string> cells;
    CSVReader::ParseCSV(
        "Data/layer.csv", [&](const std::string& text, int, int) { cells.push_back(text); }, false);
    EXPECT_EQ(cells, (std::vector<std::string>{"a", "b", "c"}));
    cells.clear();
    CSVReader::ParseCSV(
        "Data/absent.csv", [&](const std::string& text, int, int) { cells.push_back(text); }, false);
    EXPECT_TRUE(cells.empty());
}

// The three lines give a height of 2, one less than the line count. The top line therefore lands
// at y = 1, the next at y = 0 and the last at y = -1. The "B" cell at (1, 0) counts as blank and
// gets no entry.
TEST(CSVReaderTest, TileLayerSetsTheGridSizeAndSkipsBlanks) {
    auto layout = CSVReader::ReadGridLayoutCSV("", "", "g,g\ng,B\n1,2", "");
    EXPECT_EQ(layout.GridWidth, 2);
    EXPECT_EQ(layout.GridHeight, 2);
    std::map<GridCoord, std::string> expected{
        {{0, 1}, "g"}, {{1, 1}, "g"}, {{0, 0}, "g"}, {{0, -1}, "1"}, {{1, -1}, "2"}};
    EXPECT_EQ(layout.tileLayer, expected);
}

// All layers share the coordinates set by the tile layer, so "5" on the first cost line lands at
// (0, 1). The "x" on the last line is text and stays in the object layer at (0, -1), but it is no
// number and leaves no entry in the cost and cluster layers.
TEST(CSVReaderTest, LayerCellsLandInTheirOwnLayers) {
    auto layout = CSVReader::ReadGridLayoutCSV("5,B\n7,\nx", "bolt,B\n,cog\nx", "g,g\ng,g\nx", "0,1\n2,3\nx");
    EXPECT_EQ(layout.costLayer, (std::map<GridCoord, int>{{{0, 1}, 5}, {{0, 0}, 7}}));
    EXPECT_EQ(layout.objectLayer,
              (std::map<GridCoord, std::string>{{{0, 1}, "bolt"}, {{1, 0}, "cog"}, {{0, -1}, "x"}}));
    EXPECT_EQ(layout.clusterLayer,
              (std::map<GridCoord, int>{{{0, 1}, 0}, {{1, 1}, 1}, {{0, 0}, 2}, {{1, 0}, 3}}));
}

TEST(CSVReaderTest, BadCostCellIsLoggedAndTheOtherLayersStillRead) {
    Log::ClearCaptured();
    auto layout =
        CSVReader::ReadGridLayoutCSV("4,x,6\n1,1,1", "cog,B,B\nB,B,B", "g,g,g\ng,g,g", "1,1,1\n1,1,1");
    EXPECT_TRUE(Log::WasLogged("Error processing CSV: ", spdlog::level::err));
    EXPECT_TRUE(Log::WasLogged("'x'"));
    // Reading of the cost layer stops at "x": the 4 before it is kept, while the 6 and the whole
    // second line after it are lost. Two tile lines give a height of 1, so the first line is y =
    // 0.
    EXPECT_EQ(layout.costLayer, (std::map<GridCoord, int>{{{0, 0}, 4}}));
    EXPECT_EQ(layout.objectLayer.size(), 1u);
    EXPECT_EQ(layout.clusterLayer.size(), 6u);
    EXPECT_EQ(layout.tileLayer.size(), 6u);
}

} // namespace
