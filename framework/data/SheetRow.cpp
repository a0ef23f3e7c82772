/*
 * Turns the text cells of one sheet row into typed values and adds what is wrong to a problem list
 * shared with the caller. The number and bool getters fetch the text through Cell, which reports a
 * missing cell, and parse it in Typed, which reports a bad one through Fail; both clear ok. The
 * range getters then pass the value through InRange, which notes an outlier but leaves ok alone.
 * The row keeps references to the file name, table and list, so these must outlive it.
 */
#include "framework/data/SheetRow.h"

#include "framework/data/CellParse.h"

#include <algorithm>
#include <fmt/format.h>
#include <type_traits>

namespace tf {

namespace {

template <class T, class Parse>
T Typed(SheetRow& row, const std::string* cell, std::string_view column, const char* type, Parse parse) {
    // Cell has already dealt with reporting a null cell, so nothing is added here. The T{}
    // returned is 0 or false, and only ok tells it from a real zero.
    if (!cell) return T{};
    if (auto value = parse(*cell)) return *value;
    row.Fail(column, fmt::format("not {} ({})", type, column));
    return T{};
}

} // namespace

SheetRow::SheetRow(const std::string& file_, const CSVTable& table_, size_t index_,
                   std::vector<DataProblem>& problems_)
    : file(file_), table(table_), index(index_), problems(problems_) {}

// Gives the 1-based place in the header, or 0 when the column is not there, which DataProblem
// reads as no single cell.
int SheetRow::ColumnNumber(std::string_view column) const {
    auto it = std::find(table.Columns.begin(), table.Columns.end(), column);
    return it == table.Columns.end() ? 0 : int(it - table.Columns.begin()) + 1;
}

// Returns a pointer into the table, or null once the cause is reported. The blank line is tested
// first, because it lacks other columns too and would otherwise be blamed on the header or on a
// short line.
const std::string* SheetRow::Cell(std::string_view column) {
    const CSVRow& row = table.Rows[index];
    if (auto it = row.find(std::string(column)); it != row.end()) return &it->second;
    if (!ok && IsBlank()) return nullptr; // already reported once for the whole line
    ok = false;
    if (IsBlank())
        Note({file, Line(), 0, "", "a blank line (a sheet must not end with a line break)"});
    else if (int number = ColumnNumber(column); number == 0)
        Note({file, 1, 0, "", fmt::format("the header has no column '{}'", column)});
    else
        Note({file, Line(), number, "", fmt::format("the line ends before column '{}'", column)});
    return nullptr;
}

// Cell asks this only after its own lookup fails, so an empty value in a one-column sheet still
// reads as an empty string.
bool SheetRow::IsBlank() const {
    const CSVRow& row = table.Rows[index];
    return row.size() == 1 && row.begin()->second.empty();
}

void SheetRow::Note(DataProblem problem) {
    // A column missing from the header would otherwise be reported once per row.
    if (std::find_if(problems.begin(), problems.end(), [&](const DataProblem& p) {
            return p.Line == problem.Line && p.File == problem.File && p.Message == problem.Message;
        }) == problems.end())
        problems.push_back(std::move(problem));
}

std::string SheetRow::String(std::string_view column) {
    const std::string* cell = Cell(column);
    return cell ? *cell : std::string();
}

int SheetRow::Int(std::string_view column) {
    return Typed<int>(*this, Cell(column), column, "an int", ParseIntCell);
}

float SheetRow::Float(std::string_view column) {
    return Typed<float>(*this, Cell(column), column, "a float", ParseFloatCell);
}

bool SheetRow::Bool(std::string_view column) {
    return Typed<bool>(*this, Cell(column), column, "True or False", ParseBoolCell);
}

// read is the cell's value as Int or Float gave it; a cell that did not read is reported already.
template <class T, class Fits>
T SheetRow::InRange(std::string_view column, T read, Fits fits, const std::string& rule, T fallback) {
    const CSVRow& row = table.Rows[index];
    auto it = row.find(std::string(column));
    // The cell is parsed again because read alone cannot tell a written 0 from the 0 of a failed
    // cell. With a minimum of 1, a cell "0" is noted and gives the fallback, while "abc" gives 0
    // with no second report.
    bool parsed = it != row.end() && (std::is_same_v<T, int> ? ParseIntCell(it->second).has_value()
                                                             : ParseFloatCell(it->second).has_value());
    if (!parsed || fits(read)) return read;
    // Added directly and not through Fail, which would clear ok and so reject the row.
    problems.push_back({file, Line(), ColumnNumber(column), it->second,
                        fmt::format("{} {}; {} is used", column, rule, fallback)});
    return fallback;
}

int SheetRow::IntAtLeast(std::string_view column, int min, int fallback) {
    return InRange<int>(
        column, Int(column), [min](int v) { return v >= min; }, fmt::format("must be at least {}", min),
        fallback);
}

float SheetRow::FloatAtLeast(std::string_view column, float min, float fallback) {
    return InRange<float>(
        column, Float(column), [min](float v) { return v >= min; }, fmt::format("must be at least {}", min),
        fallback);
}

float SheetRow::FloatAbove(std::string_view column, float min, float fallback) {
    return InRange<float>(
        column, Float(column), [min](float v) { return v > min; }, fmt::format("must be above {}", min),
        fallback);
}

float SheetRow::FloatBetween(std::string_view column, float min, float max, float fallback) {
    return InRange<float>(
        column, Float(column), [min, max](float v) { return v >= min && v <= max; },
        fmt::format("must be from {} to {}", min, max), fallback);
}

// Looks the cell up itself, since Cell would report a missing column and clear ok.
bool SheetRow::IsEmpty(std::string_view column) const {
    const CSVRow& row = table.Rows[index];
    auto it = row.find(std::string(column));
    return it == row.end() || it->second.empty();
}

void SheetRow::Fail(std::string_view column, std::string message) {
    const CSVRow& row = table.Rows[index];
    auto it = row.find(std::string(column));
    problems.push_back(
        {file, Line(), ColumnNumber(column), it == row.end() ? "" : it->second, std::move(message)});
    ok = false;
}

} // namespace tf
