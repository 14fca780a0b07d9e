/*
 * Checks the helpers for grid cells, sizes and rectangles, where a rectangle is an origin plus a
 * size and its far edges lie outside it.
 */
#include "wb/tugrid.h"

#include <gtest/gtest.h>

namespace {

TEST(TUGrid, Helpers) {
    const TUIRect cell = TUMakeGRect(2, 5, 1, 1);
    struct Case {
        TUGrid grid;
        bool inside;
    };
    // With origin 2 and width 1 the columns inside satisfy 2 <= x < 3, so {3, 5} is already out,
    // as is {2, 6} by the same rule for rows.
    const Case cases[] = {{{2, 5}, true}, {{3, 5}, false}, {{2, 6}, false}, {{1, 5}, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(TUGridInGRect(c.grid, cell), c.inside) << TUStringFromGrid(c.grid).toStdString();
    }
    // A zero in one dimension is enough to make a rectangle empty.
    EXPECT_TRUE(TUIsEmptyGRect(TUMakeGRect(0, 0, 0, 3)));
    EXPECT_TRUE(TUIsEmptyGRect(TUMakeGRect(0, 0, 3, 0)));
    EXPECT_FALSE(TUIsEmptyGRect(cell));
    EXPECT_TRUE(TUIsNilGrid(TUNilGrid));
    EXPECT_FALSE(TUIsNilGrid(TUMakeGrid(-1, 0)));
    EXPECT_TRUE(TUEqualGSizes(TUMakeGSize(1, 2), TUMakeGSize(1, 2)));
    EXPECT_TRUE(TUEquaGRects(cell, TUMakeGRect(2, 5, 1, 1)));
    EXPECT_FALSE(TUEquaGRects(cell, TUMakeGRect(2, 5, 1, 2)));
    EXPECT_TRUE(TULocXInGRect(2, cell));
    EXPECT_FALSE(TULocYInGRect(6, cell));
    // A rectangle reaching the nil grid's coordinates does not overflow.
    EXPECT_TRUE(TUGridInGRect(TUMakeGrid(kTUNilGridValue - 1, 0),
                              TUMakeGRect(kTUNilGridValue - 2, 0, 10, 1)));
    EXPECT_EQ(TUStringFromGrid(TUMakeGrid(3, 4)), QStringLiteral("{3, 4}"));
    EXPECT_EQ(TUStringFromGSize(TUMakeGSize(1, 2)), QStringLiteral("{1, 2}"));
    EXPECT_EQ(TUStringFromGRect(cell), QStringLiteral("{{2, 5},{1, 1}}"));
}

}  // namespace
