#pragma once
// TUPairView: the grid of a document's pairs, a QAbstractScrollArea over a virtual y (row
// bounds are in view coordinates; the viewport shows the part from the vertical scroll value
// down). It owns the one in-place editor (TUEditView) laid over the edited cell, keeps the
// grid selection, and forwards commands to its delegate (the window controller) by selector
// name. Geometry, layout, drawing and the selection rules live in the widgetless classes it
// holds (TUPairGeometry, TUPairPainter, tupairgeometry.h's rules).
//
// Thread safety: main thread only.

#include <QAbstractScrollArea>
#include <QPointer>
#include <QTimer>
#include <QUndoStack>
#include <memory>
#include <optional>

#include "wb/editor/tupairgeometry.h"
#include "wb/editor/tupairpainter.h"
#include "wb/editor/tupairview_validation.h"
#include "wb/editor_services.h"

class QMimeData;  // pair clipboard

namespace wb::editor {

class TUEditView;
class TUPairView;

// The rows: the draw source plus the pairs to change (the window controller).
class TUPairViewDataSource : public TUPairDrawSource {
public:
    // The displayed pair at a row; null outside the rows.
    virtual TUPair* getPair(int row) = 0;
};

// What the view tells and asks of its window controller; do-nothing defaults.
class TUPairViewDelegate {
public:
    virtual ~TUPairViewDelegate() = default;
    virtual void pairViewStartEditing(TUPairView& /*view*/) {}
    virtual void pairViewEndEditing(TUPairView& /*view*/) {}
    // A command for the rows the view selected ("doTranslate:", "doLockUnlock:", ...).
    virtual void pairViewDoCommandBySelector(TUPairView& /*view*/, const QString& /*selector*/) {}
    // The edited cell's text is changing (the pair still holds the old text); `first` for the
    // first change of this edit.
    virtual void pairViewCellWillChange(TUPairView& /*view*/, const TUGrid& /*grid*/, bool /*first*/) {}
    // A command of the editor or of the grid by selector ("insertTab:", "moveDown:" ...); true
    // when it was handled, else the editor does its own.
    virtual bool textViewDoCommandBySelector(TUPairView& /*view*/, const QString& /*selector*/) {
        return false;
    }
    // The edited cell's text changed (already copied into the pair): re-lay out its row.
    virtual void pairViewCellDidChange(TUPairView& /*view*/, const TUGrid& /*grid*/) {}
    // Rows follow the width before drawing; once more when a resize ends.
    virtual void widthWasChanged() {}
    virtual void pairViewDidResize(TUPairView& /*view*/) {}
    // A translation run is in progress / the progress view is shown: clicks do nothing.
    virtual bool isLoop() const { return false; }
    virtual bool isShowProgressView() const { return false; }
    virtual bool isShowWebSearchOnEditor() const { return false; }
    // Multi-language mode: the lock zone sends doNextLock: instead of doLockUnlock:.
    virtual bool useMultiLang() const { return false; }
    virtual bool useMultiLangAsia() const { return false; }
    virtual bool useVerifyTranslation() const { return false; }
    virtual bool isSpeaking() const { return false; }
    // Plain text pasted into the edited original or head edit: true when the delegate took it
    // (as new pairs, or inserted as it stands); false lets the editor insert it as text.
    virtual bool pairViewPastePlainText(TUPairView& /*view*/, const QString& /*text*/) { return false; }
    // A click in the edited cell at a character index.
    virtual void pairViewClickedInEditor(TUPairView& /*view*/, int /*index*/) {}
    // The editor's selection or caret moved (not while the view reloads the editor's text).
    virtual void textViewDidChangeSelection(TUPairView& /*view*/) {}
    // The document's language name (the head-edit limit alert names it).
    virtual QString langString() const { return {}; }
    // The document's undo stack; null: no cell undo.
    virtual QUndoStack* undoStack() { return nullptr; }
    // Pair clipboard: our own pasteboard type pasted in the edited cell; true when the
    // delegate took it (as new pairs); false lets the editor paste the data's text.
    virtual bool pairViewPastePairs(TUPairView& /*view*/, const QMimeData& /*data*/) { return false; }
    // Word correspondence and doCommand: a command by selector with an object, performed when
    // the delegate knows the selector (true), else nothing (false).
    virtual bool pairViewPerformCommand(TUPairView& /*view*/, const QString& /*selector*/, QObject* /*object*/) {
        return false;
    }
};

// The one undo step an edit of a cell becomes: swaps the cell's text with the kept one.
class TUCellTextSwapCommand : public QUndoCommand {
public:
    TUCellTextSwapCommand(TUPairView& view, const TUGrid& grid, const wb::AttributedText& other);
    void undo() override { swap(); }
    void redo() override;

private:
    void swap();
    QPointer<TUPairView> view_;
    TUGrid grid_;
    wb::AttributedText other_;
    bool first_ = true;
};

class TUPairView : public QAbstractScrollArea, public ::TUPairView {
    Q_OBJECT

public:
    explicit TUPairView(QWidget* parent = nullptr);
    ~TUPairView() override;

    void setDataSource(TUPairViewDataSource* source);
    void setDelegate(TUPairViewDelegate* delegate) { delegate_ = delegate; }
    TUPairViewDelegate* delegate() const { return delegate_; }
    TUPairGeometry& geometry() { return *geometry_; }
    TUPairPainter& painter() { return *painter_; }
    // The printing flag: draws no marks, makes no editor.
    void setPrinting(bool printing);

    // The height of all rows (the bounds pass sets it when it reaches the document's end); the
    // view is never shorter than the viewport.
    void setContentHeight(double height);
    double contentHeight() const { return contentHeight_; }
    // The width the rows are laid out for: the viewport's.
    double gridWidth() const;
    double scrollY() const;
    void scrollRectToVisible(const QRectF& rect);
    void scrollPoint(const QPointF& point);
    // The visible part in view coordinates.
    QRectF visibleRect() const;

    // ---- Selection ----
    void setPairSelection(const TUIRect& selection) override;
    TUIRect pairSelection() const { return selection_; }
    bool isAnySelected() const { return !TUIsEmptyGRect(selection_); }
    bool isSelected(const TUGrid& grid) const { return TUGridInGRect(grid, selection_); }
    void selectAll();
    void selectBothAll();
    void resetPairSelection();

    // ---- Editing ----
    // Places the editor over the cell (column 0 or 1 -> the first text column) and starts
    // editing; with an event the click also places the caret. Returns the text's length.
    int startEditing(const TUGrid& grid, QMouseEvent* event);
    TUEditView* editor() const { return editor_; }
    TUGrid lastEditGrid() const { return lastEditGrid_; }
    bool isEditing() const { return inEditing_; }
    // Re-fits the editor to its cell after the row's height or the width changed.
    void changeEditorFrame();
    // The cell's text into the editor / the editor's text into the cell.
    void syncWorkTextStorageWithCurContents();
    void syncCurContentsWithWorkTextStorage();
    // A drag from the edited cell running outside it (global pointer): the cells from the
    // edited one to the one under the pointer are selected, editing going on; at the mouse-up
    // outside, editing ends and the selection stays.
    void mouseDraggedInEditor(const QPoint& globalPos);
    void mouseUpInEditor(const QPoint& globalPos);
    // Whether the last undoable action is a pair command (recognised by type).
    bool isSentenceUndo() const;
    // Swaps the cell's text with `text` (the cell-text undo step); refreshes row and editor.
    void swapCellText(const TUGrid& grid, wb::AttributedText& text);
    void setNeedDrawGridFlushWhenJump(bool flash);
    // While set, ending an edit leaves the undo stack alone (a structural command runs inside
    // the stack's own undo or redo).
    void setCellUndoSuppressed(bool suppressed) { cellUndoSuppressed_ = suppressed; }
    // The text of the last tool tip shown (empty: none).
    QString lastToolTip() const { return lastToolTip_; }

    // ---- Validation ----
    TUPairViewValidationState validationState() const;
    bool validateMenuItem(const QString& action) const {
        return TUValidatePairViewMenuItem(validationState(), action);
    }
    bool validateToolbarItem(const QString& action) const {
        return TUValidatePairViewToolbarItem(validationState(), action);
    }
    bool checkStatusUnknown() const { return TUCheckStatusUnknown(validationState()); }

    // ---- Word correspondence ----
    // How many correspondence ranges lie in the original (first) and the translation (second);
    // together at most 6.
    struct TaiouNum {
        int first = 0;
        int second = 0;
    };
    static constexpr int kTaiouRangeMax = 6;
    // Keeps the counts and ranges (the original's first); counts are clamped to 6 together and
    // to the ranges given.
    void setTaiou(TaiouNum num, const QList<wb::TextRange>& ranges);
    void resetTaiou() override;
    bool isInTaiou() const { return taiouNum_.second > 0; }
    TaiouNum taiouNum() const { return taiouNum_; }
    QList<wb::TextRange> taiouRanges() const { return taiouRanges_; }
    // Underlines the kept ranges: in the editor its own side's, in the cell `other` (the other
    // text column of the edited row) that side's. Nothing when the head or tail edit cell is
    // edited. An edited translation that differs from the pair's is first reloaded from it.
    void setTaiou(const TUGrid& other);
    // The cell whose text carries the underlines, or the nil grid.
    TUGrid taiouGrid() const { return taiouGrid_; }
    // Performs the selector with the object on the view when it knows it ("selectAll:"), else
    // on the delegate; false when neither does.
    bool doCommand(const QString& selector, QObject* object);

    // ---- ::TUPairView ----
    TUGrid editGrid() const override { return editGrid_; }
    wb::TextRange selectedRange() const override;
    void setSelectedRange(const wb::TextRange& range) override;
    void endEditing() override;
    void setEmptySelection() override;
    void startEditing(const TUGrid& grid) override { startEditing(grid, nullptr); }
    void lockUpdateToolTip(bool lock) override { lockToolTipUpdate_ = lock; }
    void updateToolTips() override {}
    // Tells the side panes whether word correspondence applies to the edited cell.
    void updateShadingPaneIfNeed() override;
    wb::TextRange getSelectedSent() const override { return TUSelectedSent(selection_, editGrid_); }
    QString pairText(int column, int row) const override;
    bool hasEditor() const override { return editor_ != nullptr; }
    void hideEditor() override;
    void showEditor() override;

signals:
    // The edited cell's text changed (the cell already holds it).
    void cellDidChange(TUGrid grid);
    // The selection or the edited cell changed (what the menus validate against).
    void editingStateChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    // A drag that began in the lock, number or bookmark zone.
    struct ZoneDrag {
        TUGrid start;
        double startX = 0;
        QRectF visibleAtStart;
        bool hidEditor = false;
    };

    QPointF toView(const QPointF& viewportPoint) const;
    TUGrid gridAt(const QPointF& viewPoint);
    void updateScrollBars();
    void placeEditor();
    void onEditorChanged();
    // Repaints what an edit changed in one row from `before` to `after` (view coordinates).
    void updateRowAfterHeightChange(const QRectF& before, const QRectF& after);
    void finishZoneDrag();
    // The typing of the edited cell becomes its one undo step (see endEditing).
    void commitCellUndo();

    TUPairViewDataSource* source_ = nullptr;
    TUPairViewDelegate* delegate_ = nullptr;
    std::unique_ptr<TUPairDrawSource> emptySource_;
    std::unique_ptr<TUPairGeometry> geometry_;
    std::unique_ptr<TUPairPainter> painter_;
    TUEditView* editor_ = nullptr;
    TUGrid editGrid_ = TUNilGrid;
    TUGrid lastEditGrid_ = TUNilGrid;
    TUIRect selection_ = kTUEmptySelection;
    bool inEditing_ = false;
    bool inPrinting_ = false;
    bool lockToolTipUpdate_ = false;
    bool syncing_ = false;
    // While set, changeEditorFrame waits (onEditorChanged places the editor itself).
    bool holdEditorFrame_ = false;
    double contentHeight_ = 0;
    wb::TextRange curEditingRange_{kTUNoEditingRangeLocation, 0};
    // The cell's text when the edit session began, and whether it changed since.
    std::optional<wb::AttributedText> snapshot_;
    bool changedSinceStart_ = false;
    std::optional<ZoneDrag> zoneDrag_;
    bool inLiveResize_ = false;
    TaiouNum taiouNum_;
    QList<wb::TextRange> taiouRanges_;
    TUGrid taiouGrid_ = TUNilGrid;
    bool cellUndoSuppressed_ = false;
    QString lastToolTip_;
    QTimer* resizeTimer_ = nullptr;
};

}  // namespace wb::editor
