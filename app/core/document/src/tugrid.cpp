/*
 * Compares grid positions, sizes and rectangles, tests whether a position lies in a rectangle, and
 * formats them as text; the rectangle functions are built from the position and size ones.
 */
#include "wb/tugrid.h"

// Sums are taken in 64 bits: a rectangle may reach up to the nil grid's coordinates.
bool TULocXInGRect(int32_t x, const TUIRect& rect) {
    // The far edge is outside: with loc.x 2 and width 3, columns 2, 3 and 4 are in and 5 is not.
    return x >= rect.loc.x && int64_t{x} < int64_t{rect.loc.x} + rect.sz.w;
}

bool TULocYInGRect(int32_t y, const TUIRect& rect) {
    return y >= rect.loc.y && int64_t{y} < int64_t{rect.loc.y} + rect.sz.h;
}

bool TUGridInGRect(const TUGrid& grid, const TUIRect& rect) {
    return TULocXInGRect(grid.x, rect) && TULocYInGRect(grid.y, rect);
}

bool TUEqualGrids(const TUGrid& a, const TUGrid& b) { return a.x == b.x && a.y == b.y; }

bool TUIsNilGrid(const TUGrid& grid) { return TUEqualGrids(grid, TUNilGrid); }

bool TUEqualGSizes(const TUGSize& a, const TUGSize& b) { return a.w == b.w && a.h == b.h; }

bool TUIsEmptyGRect(const TUIRect& rect) { return rect.sz.w == 0 || rect.sz.h == 0; }

bool TUEquaGRects(const TUIRect& a, const TUIRect& b) {
    return TUEqualGrids(a.loc, b.loc) && TUEqualGSizes(a.sz, b.sz);
}

QString TUStringFromGrid(const TUGrid& grid) {
    return QStringLiteral("{%1, %2}").arg(grid.x).arg(grid.y);
}

QString TUStringFromGSize(const TUGSize& size) {
    return QStringLiteral("{%1, %2}").arg(size.w).arg(size.h);
}

QString TUStringFromGRect(const TUIRect& rect) {
    // Nests the two texts, for example {{1, 2},{3, 4}}.
    return QStringLiteral("{%1,%2}").arg(TUStringFromGrid(rect.loc), TUStringFromGSize(rect.sz));
}
