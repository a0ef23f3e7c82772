#pragma once

#include "framework/data/CSVReader.h"
#include "framework/data/DataProblem.h"

#include <string>
#include <string_view>
#include <vector>

namespace tf {

// One row of a sheet being read into a record. A required cell that is missing or does not parse is
// noted with its file, line and column, and the row is then no longer Ok: the reader keeps going so
// that every bad cell of a sheet is reported at once.
class SheetRow {
public:
    SheetRow(const std::string& file, const CSVTable& table, size_t index,
             std::vector<DataProblem>& problems);

    std::string String(std::string_view column);
    int Int(std::string_view column);
    float Float(std::string_view column);
    bool Bool(std::string_view column);
    // Numbers a record needs in range. One outside is noted with its cell and replaced by fallback, and
    // the row still reads, so the game still plays.
    int IntAtLeast(std::string_view column, int min, int fallback);
    float FloatAtLeast(std::string_view column, float min, float fallback);
    float FloatAbove(std::string_view column, float min, float fallback);
    float FloatBetween(std::string_view column, float min, float max, float fallback);
    // For columns read only when filled: true when the cell is missing or empty.
    bool IsEmpty(std::string_view column) const;

    // Notes a problem with the row's cell in column (a duplicate id, say).
    void Fail(std::string_view column, std::string message);
    bool Ok() const { return ok; }
    int Line() const { return int(index) + 2; }

private:
    const std::string* Cell(std::string_view column);
    template <class T, class Fits>
    T InRange(std::string_view column, T read, Fits fits, const std::string& rule, T fallback);
    int ColumnNumber(std::string_view column) const;
    bool IsBlank() const;
    void Note(DataProblem problem);

    const std::string& file;
    const CSVTable& table;
    size_t index;
    std::vector<DataProblem>& problems;
    bool ok = true;
};

} // namespace tf
