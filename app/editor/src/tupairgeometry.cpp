/*
 * Converts between points, rows, columns and rectangles of the pair grid, and computes selections
 * in grid units. A fixed left zone comes first, and the remaining width is split evenly among two
 * to four text columns. Row positions come from source_, which hitPair searches by bisection,
 * storing its result in searchIndex_. The selection functions at the end are free functions that
 * depend only on their arguments.
 */
#include "wb/editor/tupairgeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace wb::editor {

int TUPairGeometry::editorColumnCount() const {
    return 2 + (useHeadEditArea() ? 1 : 0) + (useTailEditArea() ? 1 : 0);
}

double TUPairGeometry::areaWidth() const {
    // With 900 units left beside the left zone and only the head area on, three columns get 300
    // each.
    return (frameWidth_ - kTULeftZoneWidth) / editorColumnCount();
}

QList<int> TUPairGeometry::textColumns() const {
    QList<int> columns;
    if (useHeadEditArea()) columns << kTUColumnHeadEdit;
    columns << kTUColumnOriginal << kTUColumnTranslation;
    if (useTailEditArea()) columns << kTUColumnTailEdit;
    return columns;
}

int TUPairGeometry::areaIndexOfColumn(int column) const {
    // Gives -1 for a column that is not a shown text column; pairBoundsGrid relies on this.
    return int(textColumns().indexOf(column));
}

int TUPairGeometry::colFromPoint(double x) const {
    if (x < kTULockZoneEnd) return kTUColumnLock;
    if (x < kTUNumberZoneEnd) return kTUColumnNumber;
    if (x < kTULeftZoneWidth) return kTUColumnBookmark;
    const QList<int> columns = textColumns();
    const double w = areaWidth();
    // The last column is left out of the loop, so it also takes points beyond the right edge. A
    // point exactly on a boundary belongs to the column on its right.
    for (int k = 0; k < columns.size() - 1; ++k) {
        if (x < kTULeftZoneWidth + (k + 1) * w) return columns[k];
    }
    return columns.back();
}

QRectF TUPairGeometry::pairBounds(int row) const {
    const TUPairRect b = source_.pairBounds(row);
    return QRectF(b.x, b.y, b.width, b.height);
}

QRectF TUPairGeometry::pairBoundsGrid(const TUGrid& grid) const {
    QRectF r = pairBounds(grid.y);
    switch (grid.x) {
    case kTUColumnLock:
    case kTUColumnNumber:
        return QRectF(3, r.y(), 64, r.height());
    case kTUColumnBookmark:
        return QRectF(kTUNumberZoneEnd, r.y(), 14, r.height());
    default:
        break;
    }
    const int k = areaIndexOfColumn(grid.x);
    // Without a text area for this column, the bounds of the whole row are returned.
    if (k < 0) return r;
    const double w = areaWidth();
    // The 3-unit inset on both sides is why the width shrinks by 6.
    return QRectF(kTULeftZoneWidth + k * w + 3, r.y(), w - 6, r.height());
}

// Clamps to the first or last row when y is outside the grid. Rows must run from top to bottom in
// index order for the bisection to work. With no rows, searchIndex_ keeps its old value.
int TUPairGeometry::hitPair(double y) {
    const int count = source_.countPairs();
    // An empty grid has no row; counting count - 1 unsigned here would hand back a huge row.
    if (count <= 0) return kTUNotFound;
    const int last = count - 1;
    auto top = [&](int row) { return double(source_.pairBounds(row).y); };
    auto bottom = [&](int row) {
        const TUPairRect b = source_.pairBounds(row);
        return double(b.y) + b.height;
    };
    int result;
    if (top(0) > y) {
        result = 0;
    } else if (y > bottom(last)) {
        result = last;
    } else {
        int low = 0, high = last;
        result = -1;
        while (low <= high) {
            const int probe = (low + high) / 2;
            if (y > bottom(probe)) {
                low = probe + 1;
            } else if (top(probe) > y) {
                high = probe - 1;
            } else {
                result = probe;
                break;
            }
        }
        // The loop ended with high just above the gap and low just below it. With rows at 0–20 and
        // 24–44, y = 21 ends with low 1 and high 0; the distances are 3 and 1, so row 0 is chosen.
        // A tie goes to the upper row.
        if (result < 0) {
            // y lies in a gap between rows high and low: the nearer one, never a stale row.
            const int below = std::clamp(low, 0, last);
            const int above = std::clamp(high, 0, last);
            result = (top(below) - y) < (y - bottom(above)) ? below : above;
        }
    }
    searchIndex_ = result;
    return result;
}

wb::TextRange TUPairGeometry::pairsRange(const QRectF& rect) {
    const int first = hitPair(rect.top());
    if (first == kTUNotFound) return {0, 0};
    const int last = hitPair(rect.bottom());
    // Both end rows count: hits on rows 2 and 5 give start 2, length 4. The second hitPair call
    // leaves searchIndex_ at the bottom row.
    return {first, std::max(0, last - first + 1)};
}

// ---- Selection rules ----

namespace {
int textColumnOf(int column, int firstText) {
    if (column == kTUColumnLock || column == kTUColumnNumber || column == kTUColumnBookmark)
        return firstText;
    return column;
}

// One axis of the shift-extension: origin and extent from the anchor's origin o and width s.
void extendAxis(int c, int o, int s, int32_t* origin, int32_t* size) {
    *origin = std::min(c, o);
    *size = o <= c ? c - o + 1 : o + s - c;
}
}  // namespace

TUIRect TUMakeGRectAbs(TUGrid a, TUGrid b, int firstTextColumn) {
    // Left-zone columns are replaced before taking minimum and width, so the rectangle starts at a
    // text column. The corners may come in either order.
    a.x = textColumnOf(a.x, firstTextColumn);
    b.x = textColumnOf(b.x, firstTextColumn);
    return TUMakeGRect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(a.x - b.x) + 1,
                       std::abs(a.y - b.y) + 1);
}

TUIRect TUExtendSelection(const TUGrid& clicked, const TUIRect& selection,
                          const TUGrid& editGrid) {
    TUIRect r;
    if (!TUIsEmptyGRect(selection)) {
        // For an origin of 2 and size 3, a click at 6 gives origin 2, size 5; a click at 0 gives
        // origin 0, size 5, keeping the old far edge at 4. A click at 3 shrinks the size to 2.
        extendAxis(clicked.x, selection.loc.x, selection.sz.w, &r.loc.x, &r.sz.w);
        extendAxis(clicked.y, selection.loc.y, selection.sz.h, &r.loc.y, &r.sz.h);
        return r;
    }
    // With nothing selected, the edit cell acts as the anchor and both cells are included.
    r.loc = {std::min(clicked.x, editGrid.x), std::min(clicked.y, editGrid.y)};
    r.sz = {std::abs(clicked.x - editGrid.x) + 1, std::abs(clicked.y - editGrid.y) + 1};
    return r;
}

// Keeps the selection's columns but replaces its rows with the full height; without a selection,
// the edit cell's column is used.
TUIRect TUSelectAllRect(const TUIRect& selection, const TUGrid& editGrid, int rows) {
    int column, width;
    if (!TUIsEmptyGRect(selection)) {
        column = selection.loc.x;
        width = selection.sz.w;
        if (column == kTUColumnLock || column == kTUColumnNumber) column = kTUColumnOriginal;
    } else {
        column = editGrid.x;
        width = 1;
    }
    return TUMakeGRect(column, 0, width, rows);
}

TUIRect TUSelectBothAllRect(bool head, bool tail, int rows) {
    // Starting at the head column takes three columns, against two from the original column when
    // neither flag is set.
    if (head) return TUMakeGRect(kTUColumnHeadEdit, 0, 3, rows);
    if (tail) return TUMakeGRect(kTUColumnOriginal, 0, 3, rows);
    return TUMakeGRect(kTUColumnOriginal, 0, 2, rows);
}

// Returns first row and row count; an empty selection falls back to the single edit row.
wb::TextRange TUSelectedSent(const TUIRect& selection, const TUGrid& editGrid) {
    if (!TUIsEmptyGRect(selection)) return {selection.loc.y, selection.sz.h};
    return {editGrid.y, 1};
}

}  // namespace wb::editor
