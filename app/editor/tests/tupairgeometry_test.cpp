/*
 * Checks the arithmetic that turns points into cells and back, and the rules that build selection
 * rectangles from cells. The geometry reads row bounds and the head and tail flags from a list of
 * pairs and takes the width from setFrameWidth, so the tests change the list or the width and then
 * ask again. The selection rules are free functions on grid rectangles, given as first column,
 * first row, column count and row count, and need no list.
 */
#include "wb/editor/tupairgeometry.h"

#include <gtest/gtest.h>

#include "editor_test_support.h"

namespace wb::editor {
namespace {

using test::PairList;

// Heights 20, 30, 25 and 40 put the rows at y 0, 20, 50 and 75, with the bottom at 115. rows is
// declared before geo because geo is built from it.
struct GeometryTest : ::testing::Test {
    PairList rows;
    TUPairGeometry geo{rows};
    void SetUp() override {
        rows.addRows({20, 30, 25, 40});
        geo.setFrameWidth(470);
    }
};

TEST_F(GeometryTest, ColumnsAndCellsAtWidth470WithoutEditAreas) {
    // Without edit areas two text areas share what the 70-wide left zone leaves: (470 - 70) / 2 =
    // 200.
    EXPECT_DOUBLE_EQ(geo.areaWidth(), 200);
    const struct { double x; int column; } cases[] = {
        {0, 0}, {15.9, 0}, {16, 1}, {55.9, 1}, {56, 6}, {69.9, 6}, {70, 3}, {269.9, 3},
        {270, 4}, {900, 4}};
    for (const auto& c : cases) EXPECT_EQ(geo.colFromPoint(c.x), c.column) << "x = " << c.x;
    // A text cell is inset by 3 on both sides: column 3 starts at 70, so x is 73 and the width 200
    // - 6 = 194.
    EXPECT_EQ(geo.pairBoundsGrid({3, 1}), QRectF(73, 20, 194, 30));
    EXPECT_EQ(geo.pairBoundsGrid({4, 1}), QRectF(273, 20, 194, 30));
    EXPECT_EQ(geo.pairBoundsGrid({0, 2}), QRectF(3, 50, 64, 25));
    EXPECT_EQ(geo.pairBoundsGrid({1, 2}), QRectF(3, 50, 64, 25));
    EXPECT_EQ(geo.pairBoundsGrid({6, 2}), QRectF(56, 50, 14, 25));
    EXPECT_EQ(geo.pairBoundsGrid({7, 2}), QRectF(0, 50, 470, 25));
}

TEST_F(GeometryTest, EditAreasShiftTheColumns) {
    rows.head = rows.tail = true;
    geo.setFrameWidth(470);
    const double w = geo.areaWidth();
    EXPECT_EQ(geo.editorColumnCount(), 4);
    EXPECT_EQ(geo.colFromPoint(70 + 3 * w + 1), 5);
    EXPECT_EQ(geo.colFromPoint(70 + 1), 2);
    rows.head = false;  // tail only
    const double w3 = geo.areaWidth();
    EXPECT_EQ(geo.colFromPoint(71), 3);
    EXPECT_EQ(geo.colFromPoint(70 + w3 + 1), 4);
    EXPECT_EQ(geo.colFromPoint(70 + 2 * w3 + 1), 5);
    EXPECT_EQ(geo.firstTextColumn(), 3);
    // A column not shown has no cell of its own.
    EXPECT_EQ(geo.pairBoundsGrid({2, 0}), QRectF(0, 0, 470, 20));
}

TEST_F(GeometryTest, HitPairFindsRowsAndClampsOutside) {
    const struct { double y; int row; } cases[] = {
        {-5, 0}, {0, 0}, {10, 0}, {21, 1}, {49, 1}, {51, 2}, {100, 3}, {115, 3}, {1000, 3}};
    for (const auto& c : cases) EXPECT_EQ(geo.hitPair(c.y), c.row) << "y = " << c.y;
    // y 25 to 65 meets row 1 (20 to 50) and row 2 (50 to 75): first row 1, two rows.
    EXPECT_EQ(geo.pairsRange(QRectF(0, 25, 10, 40)), (wb::TextRange{1, 2}));
    EXPECT_TRUE(TUPairGeometry::isLockZone(15.9));
    EXPECT_FALSE(TUPairGeometry::isLockZone(16));
    EXPECT_FALSE(TUPairGeometry::isBookmarkZone(56));
    EXPECT_TRUE(TUPairGeometry::isBookmarkZone(60));
}

TEST(GeometryEdgeTest, EmptyGridHasNoRowAndGapsGiveTheNearerRow) {
    PairList rows;
    TUPairGeometry geo(rows);
    geo.setFrameWidth(470);
    EXPECT_EQ(geo.hitPair(10), kTUNotFound);
    EXPECT_EQ(geo.pairsRange(QRectF(0, 0, 100, 100)), (wb::TextRange{0, 0}));
    // Rows with gaps (not laid out yet): a miss answers the nearer row, not the last hit.
    rows.add(QStringLiteral("a")).setBounds({0, 0, 470, 10});
    rows.add(QStringLiteral("b")).setBounds({0, 100, 470, 10});
    rows.add(QStringLiteral("c")).setBounds({0, 200, 470, 10});
    EXPECT_EQ(geo.hitPair(205), 2);
    EXPECT_EQ(geo.hitPair(20), 0);
    EXPECT_EQ(geo.hitPair(95), 1);
    EXPECT_EQ(geo.hitPair(190), 2);
}

TEST(SelectionRulesTest, ShiftExtensionKeepsOrMovesTheFarEdge) {
    // A 2-by-3 selection at columns 3-4, rows 4-6.
    const TUIRect sel = TUMakeGRect(3, 4, 2, 3);
    // The corner away from the new cell stays: columns 2 to 4 and rows 1 to 6 give 3 by 6.
    const TUIRect upLeft = TUExtendSelection({2, 1}, sel, TUNilGrid);
    EXPECT_TRUE(TUEquaGRects(upLeft, TUMakeGRect(2, 1, 3, 6))) << TUStringFromGRect(upLeft).toStdString();
    const TUIRect downRight = TUExtendSelection({4, 9}, sel, TUNilGrid);
    EXPECT_TRUE(TUEquaGRects(downRight, TUMakeGRect(3, 4, 2, 6)));
    // Without a selection the anchor is the edited cell.
    const TUIRect fromEdit = TUExtendSelection({3, 2}, kTUEmptySelection, {4, 5});
    EXPECT_TRUE(TUEquaGRects(fromEdit, TUMakeGRect(3, 2, 2, 4)));
}

TEST(SelectionRulesTest, RectanglesOfTheSelectionCommands) {
    EXPECT_TRUE(TUEquaGRects(TUMakeGRectAbs({1, 2}, {4, 5}, 3), TUMakeGRect(3, 2, 2, 4)));
    EXPECT_TRUE(TUEquaGRects(TUMakeGRectAbs({1, 2}, {4, 5}, 2), TUMakeGRect(2, 2, 3, 4)));
    // Column 6 lies left of the text on screen, so it counts as the first text column, 3, and the
    // result spans columns 3 and 4.
    EXPECT_TRUE(TUEquaGRects(TUMakeGRectAbs({4, 5}, {6, 5}, 3), TUMakeGRect(3, 5, 2, 1)));
    EXPECT_TRUE(TUEquaGRects(TUSelectAllRect(TUMakeGRect(1, 2, 2, 1), TUNilGrid, 10),
                             TUMakeGRect(3, 0, 2, 10)));
    EXPECT_TRUE(TUEquaGRects(TUSelectAllRect(kTUEmptySelection, {4, 7}, 10),
                             TUMakeGRect(4, 0, 1, 10)));
    EXPECT_TRUE(TUEquaGRects(TUSelectBothAllRect(true, false, 5), TUMakeGRect(2, 0, 3, 5)));
    EXPECT_TRUE(TUEquaGRects(TUSelectBothAllRect(false, true, 5), TUMakeGRect(3, 0, 3, 5)));
    EXPECT_TRUE(TUEquaGRects(TUSelectBothAllRect(false, false, 5), TUMakeGRect(3, 0, 2, 5)));
    EXPECT_EQ(TUSelectedSent(TUMakeGRect(3, 2, 1, 4), {4, 9}), (wb::TextRange{2, 4}));
    // With no selection the edited cell's row stands in: row 9, one row.
    EXPECT_EQ(TUSelectedSent(kTUEmptySelection, {4, 9}), (wb::TextRange{9, 1}));
}

}  // namespace
}  // namespace wb::editor
