// SPDX-License-Identifier: MIT
// The JSON form of table grids that markup-render prints.
#include <ombrex/renderer/table_json.h>
#include <ombrex/win32.h>

#include <gtest/gtest.h>

namespace {

TEST(TableJsonTest, OneObjectPerTableWithEverySlot) {
    EXPECT_EQ(ombrex::tables::TablesJson({}), "[]");

    TableLayout t;
    t.arrRows = {{CellLayout{2, 1, 10, 12, 14, 16, 1}, CellLayout{-1, -1, 0, 0, 0, 0, 0}}};
    t.arrColWidth = {7, 8};
    t.arrRowHeight = {16};
    t.arrColFixed = {1, 1};
    EXPECT_EQ(ombrex::tables::TablesJson({t, TableLayout{}}),
              "[\n  {\"cols\":[7,8],\"rows\":[16],\"fixed\":[1,1],\"cells\":[["
              "{\"colSpan\":2,\"rowSpan\":1,\"contentWidth\":10,\"contentHeight\":12,"
              "\"cellWidth\":14,\"cellHeight\":16,\"fixedWidth\":1},"
              "{\"colSpan\":-1,\"rowSpan\":-1,\"contentWidth\":0,\"contentHeight\":0,"
              "\"cellWidth\":0,\"cellHeight\":0,\"fixedWidth\":0}]]},\n"
              "  {\"cols\":[],\"rows\":[],\"fixed\":[],\"cells\":[]}]");
}

}  // namespace
