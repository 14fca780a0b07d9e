#pragma once
// The drawing steps of the pair grid, apart from the scroll widget so that the print views
// derive from this class and override single steps. Drawing reads the geometry and the pairs'
// own attributed texts and never changes a pair.
//
//   TUPairPainter painter(geometry, source);
//   painter.setAppearance(TUAppearance::fromAppPreference());   // at each redraw
//   painter.drawRect(p, dirtyRect);
//
// Thread safety: main thread only.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <memory>

#include "wb/edition.h"
#include "wb/editor/tupairgeometry.h"

class TRPreference;

namespace wb::editor {

// What the grid draws of its rows: the geometry's source and the pairs themselves.
class TUPairDrawSource : public TUPairGridSource {
public:
    // The displayed pair at a row; null outside 0..countPairs()-1.
    virtual const TUPair* pairAtRow(int row) const = 0;
};

// The "TRAppearance" entries the grid reads at each redraw.
struct TUAppearance {
    bool showAlternativeColor = false;
    QColor alternativeColor1 = Qt::white;
    QColor alternativeColor2 = Qt::white;
    bool showHorizontalLine = false;
    // From the application preferences (the defaults above without a store).
    static TUAppearance fromPreference(const TRPreference* preference);
    // The row colour of a row: colour 2 for odd rows, colour 1 for even ones.
    QColor rowColor(int row) const { return row % 2 ? alternativeColor2 : alternativeColor1; }
};

// The images of the grid by name ("Back", "Lock", "EnglishTrnsLock", "Key", "bookmark"), made
// once per process; a null image when the resource is missing.
const QImage& TUPairImage(const QString& name);

// The translation-kind label key of a pair's hint in this edition; empty for no label.
QString TUTranKindLabelKey(uint16_t hint);

// The colour of the line under each row's number zone (with "TREditorShowHorizontalLine").
QColor TULeftZoneLineColor(wb::EditionKind edition);

// The key of a row's tool tip (over its number zone) for the pair's hint in this edition;
// empty for none.
QString TUToolTipKey(uint16_t hint);

// Whether the rows are to be laid out again before drawing: not during a live resize of a
// document of 200 or more rows (laid out once when the resize ends).
bool TUShouldRelayoutBeforeDrawing(bool inLiveResize, int rows);

class TUPairPainter {
public:
    TUPairPainter(TUPairGeometry& geometry, const TUPairDrawSource& source);
    virtual ~TUPairPainter();
    TUPairPainter(const TUPairPainter&) = delete;
    TUPairPainter& operator=(const TUPairPainter&) = delete;

    void setAppearance(const TUAppearance& appearance) { appearance_ = appearance; }
    const TUAppearance& appearance() const { return appearance_; }
    // Printing: no grey zone, selection or row colours, lines under cells, no text inset.
    void setPrinting(bool printing) { printing_ = printing; }
    bool isPrinting() const { return printing_; }
    void setSelection(const TUIRect& selection) { selection_ = selection; }
    // The cell an opaque editor lies over: its text is not drawn (the editor shows it), its
    // background is. TUNilGrid for none.
    void setCoveredCell(const TUGrid& grid) { covered_ = grid; }
    // While set, selected cells get a flash frame instead of the selection colour.
    void setNeedDrawGridFlushWhenJump(bool flash) { flash_ = flash; }
    bool needDrawGridFlushWhenJump() const { return flash_; }
    void setSelectionColor(const QColor& color) { selectionColor_ = color; }
    void setFlashColor(const QColor& color) { flashColor_ = color; }
    QColor selectionColor() const { return selectionColor_; }
    QColor flashColor() const { return flashColor_; }

    // Everything meeting `rect` (view coordinates): background, the rows it meets, separators.
    void drawRect(QPainter& p, const QRectF& rect);

    // The steps, overridable one by one.
    virtual void drawBackground(QPainter& p, const QRectF& rect);
    virtual void drawSeparator(QPainter& p, const QRectF& rect);
    virtual void drawPair(QPainter& p, int row);
    virtual void drawPairLockAndNumber(QPainter& p, int row);
    virtual void drawPairText(QPainter& p, int row, int column);
    // The text in `bounds` (cut at its bottom), in `font` where a run has no font of its own.
    virtual void drawText(QPainter& p, const wb::AttributedText& text, const QFont& font,
                          const QRectF& bounds);

protected:
    TUPairGeometry& geometry() { return geometry_; }
    const TUPairDrawSource& source() const { return source_; }
    bool isSelected(const TUGrid& grid) const { return TUGridInGRect(grid, selection_); }

private:
    TUPairGeometry& geometry_;
    // The rectangle drawRect is drawing: drawPair leaves out the parts of a row that miss it.
    QRectF drawing_;
    const TUPairDrawSource& source_;
    TUAppearance appearance_;
    TUIRect selection_ = kTUEmptySelection;
    bool printing_ = false;
    bool flash_ = false;
    QColor selectionColor_;
    QColor flashColor_;
    TUGrid covered_ = TUNilGrid;
    // Cell texts laid out by earlier redraws: a keystroke repaints the same rows again and
    // again, and shaping their texts anew was most of each repaint.
    class LayoutCache;
    std::unique_ptr<LayoutCache> layouts_;
};

}  // namespace wb::editor
