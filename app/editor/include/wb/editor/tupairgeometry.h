#pragma once
// The pair grid's geometry without a widget: zones and columns, cell rectangles, the row hit
// test, and the grid-selection rules. The grid widget (TUPairView) and the drawing steps
// (TUPairPainter) read everything from here; tests drive it over a plain list of row bounds.
//
// Each row is a fixed zone of 70 pt on the left (lock mark x < 16, number 16..56, bookmark
// 56..70) and two to four text areas of equal width W = (frame width - 70) / n, in the order
// head edit, original, translation, tail edit, leaving out the edit areas not shown.
//
// Thread safety: main thread only (it reads the rows through its source).

#include <QRectF>
#include <cstdint>

#include "wb/attributed_text.h"
#include "wb/tugrid.h"
#include "wb/tupair.h"

namespace wb::editor {

// The x where the text areas start, and the zone limits inside the left 70 pt.
inline constexpr double kTULeftZoneWidth = 70;
inline constexpr double kTULockZoneEnd = 16;
inline constexpr double kTUNumberZoneEnd = 56;

// "No row" (an empty grid, a point outside every pair): the largest int, never a row.
inline constexpr int kTUNotFound = 0x7fffffff;
// "No editing range kept" for the range restored over a shift-click restart of a cell.
inline constexpr qsizetype kTUNoEditingRangeLocation = 0xFFFFFFFF;

// What the geometry reads of the rows: their number and laid-out rectangles (rows top to bottom
// without overlap), and whether the document shows the two edit areas (asked each time).
class TUPairGridSource {
public:
    virtual ~TUPairGridSource() = default;
    virtual int countPairs() const = 0;
    // REQUIRES: 0 <= row < countPairs().
    virtual TUPairRect pairBounds(int row) const = 0;
    virtual bool useHeadEditArea() const = 0;
    virtual bool useTailEditArea() const = 0;
};

class TUPairGeometry {
public:
    explicit TUPairGeometry(const TUPairGridSource& source) : source_(source) {}

    void setFrameWidth(double width) { frameWidth_ = width; }
    double frameWidth() const { return frameWidth_; }

    bool useHeadEditArea() const { return source_.useHeadEditArea(); }
    bool useTailEditArea() const { return source_.useTailEditArea(); }
    // n: 2 plus one for each edit area shown.
    int editorColumnCount() const;
    // W: the width of one text area.
    double areaWidth() const;
    // 2 when the head edit area is shown, else 3.
    int firstTextColumn() const { return useHeadEditArea() ? kTUColumnHeadEdit : kTUColumnOriginal; }
    // The shown text columns in order (head, original, translation, tail).
    QList<int> textColumns() const;
    // The index k (from 0) of a text column among the shown ones; -1 when not shown.
    int areaIndexOfColumn(int column) const;

    // The column under x (view coordinates); the last text area takes every x beyond the others.
    int colFromPoint(double x) const;
    QRectF pairBounds(int row) const;
    // The cell's rectangle: columns 0 and 1 at x 3 width 64, column 6 at x 56 width 14, the k-th
    // text area at 70 + k*W + 3 width W - 6; above 6 (or a text column not shown) the row.
    QRectF pairBoundsGrid(const TUGrid& grid) const;
    // The row containing y (borders included); above row 0 -> 0, below the last row -> the last;
    // in a gap between rows the nearer row; kTUNotFound for an empty grid. The result is kept.
    int hitPair(double y);
    int searchIndex() const { return searchIndex_; }
    // The rows from hitPair(top) to hitPair(bottom), both included; {0, 0} for an empty grid.
    wb::TextRange pairsRange(const QRectF& rect);

    static bool isLockZone(double x) { return x < kTULockZoneEnd; }
    // Both ends open: x = 56 is column 6 but not in the bookmark zone.
    static bool isBookmarkZone(double x) { return x > kTUNumberZoneEnd && x < kTULeftZoneWidth; }

private:
    const TUPairGridSource& source_;
    double frameWidth_ = 0;
    int searchIndex_ = 0;
};

// ---- Selection rules ----

inline constexpr TUIRect kTUEmptySelection{{kTUNilGridValue, kTUNilGridValue}, {0, 0}};

// The rectangle spanned by two cells, both included; columns 0, 1 and 6 count as firstText.
TUIRect TUMakeGRectAbs(TUGrid a, TUGrid b, int firstTextColumn);
// Shift-extension from a click at `clicked`: with a selection as anchor the far edge is kept
// for a click before its origin and moved to the click after it; without one (empty
// `selection`) the anchor is the edited cell.
TUIRect TUExtendSelection(const TUGrid& clicked, const TUIRect& selection, const TUGrid& editGrid);
// selectAll:'s rectangle: the selection's columns (origin 0 or 1 becomes 3), else the edited
// cell's column, over all `rows`.
TUIRect TUSelectAllRect(const TUIRect& selection, const TUGrid& editGrid, int rows);
// selectBothAll:'s rectangle: columns 2-4 with the head area, 3-5 with the tail area, else 3-4.
TUIRect TUSelectBothAllRect(bool head, bool tail, int rows);
// {first row, rows} of the selection, else {edited row, 1}.
wb::TextRange TUSelectedSent(const TUIRect& selection, const TUGrid& editGrid);

}  // namespace wb::editor
