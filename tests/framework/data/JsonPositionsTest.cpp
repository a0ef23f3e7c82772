/*
 * Checks that a JSON Pointer leads to the line and column, both counted from 1, where its value
 * starts.
 */
#include "framework/data/JsonPositions.h"

#include <gtest/gtest.h>

namespace {

TEST(JsonPositionsTest, EveryValueIsFoundByItsPointer) {
    tf::JsonPositions at("{\n"
                         "  \"a\": 1,\n"
                         "  \"é\": [10, {\"b\": \"x,]}\"}, [ -2 ]],\n"
                         "  \"c/d\": {\"e\": true}\n"
                         "}");
    struct Case {
        const char* pointer;
        int line, column;
    };
    // Columns count characters, not bytes: é takes one, so its list opens at column 8. A pointer
    // without a value gives 0, 0.
    const Case cases[] = {
        {"", 1, 1},         {"/a", 2, 8},       {"/é", 3, 8},      {"/é/0", 3, 9},
        {"/é/1", 3, 13},    {"/é/1/b", 3, 19},  {"/é/2/0", 3, 30}, {"/c~1d", 4, 10},
        {"/c~1d/e", 4, 16}, {"/missing", 0, 0}, {"/é/3", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointer);
        EXPECT_EQ(at.Of(c.pointer).Line, c.line);
        EXPECT_EQ(at.Of(c.pointer).Column, c.column);
    }
}

} // namespace
