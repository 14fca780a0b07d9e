#include "wb/editor/tupairview.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QToolTip>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTextCursor>
#include <QTimer>
#include <algorithm>
#include <optional>

#include "wb/editor/tueditview.h"
#include "wb/editor/tuwordchoice.h"
#include "wb/edition.h"
#include "wb/notification_center.h"
#include "wb/string_tables.h"
#include "wb/tucommand.h"
#include "wb/tudocument_context.h"
#include "wb/trapppreference.h"

namespace wb::editor {

namespace {

// A grid without rows, for a view that has no data source yet.
class NoRows : public TUPairDrawSource {
public:
    int countPairs() const override { return 0; }
    TUPairRect pairBounds(int) const override { return {}; }
    bool useHeadEditArea() const override { return false; }
    bool useTailEditArea() const override { return false; }
    const TUPair* pairAtRow(int) const override { return nullptr; }
};

// A resize that stops for this long has ended.
constexpr int kLiveResizeEndMs = 200;

// The margin a row's drawing spills into its neighbours (cell fills, lines, the flash frame).
constexpr int kRowSpill = 4;

// The grid's scroll bar. A keystroke that makes a row taller changes the range of a document
// of thousands of rows by a few points, which moves nothing on the bar, yet a scroll bar is
// redrawn at every change of its range; this one is redrawn only when what it shows changes:
// the slider's place and size, whether it is at an end, whether it can move at all.
class GridScrollBar : public QScrollBar {
public:
    GridScrollBar() : QScrollBar(Qt::Vertical) {}

protected:
    void sliderChange(SliderChange change) override {
        if ((change == SliderRangeChange || change == SliderStepsChange) && drawn_ && look() == *drawn_)
            return;
        QScrollBar::sliderChange(change);
    }

    void paintEvent(QPaintEvent* event) override {
        drawn_ = look();
        QScrollBar::paintEvent(event);
    }

private:
    struct Look {
        QRect slider;
        bool atStart = false;
        bool atEnd = false;
        QStyle::State state;
        friend bool operator==(const Look&, const Look&) = default;
    };

    Look look() const {
        QStyleOptionSlider option;
        initStyleOption(&option);
        return {style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this),
                option.sliderValue == option.minimum, option.sliderValue == option.maximum,
                option.state};
    }

    std::optional<Look> drawn_;
};

}  // namespace

// ---- The cell-text undo step ----

TUCellTextSwapCommand::TUCellTextSwapCommand(TUPairView& view, const TUGrid& grid,
                                             const wb::AttributedText& other)
    : view_(&view), grid_(grid), other_(other) {}

void TUCellTextSwapCommand::redo() {
    // Pushed after the edit: the cell already holds the new text.
    if (first_) {
        first_ = false;
        return;
    }
    swap();
}

void TUCellTextSwapCommand::swap() {
    if (view_) view_->swapCellText(grid_, other_);
}

// ---- The view ----

TUPairView::TUPairView(QWidget* parent) : QAbstractScrollArea(parent) {
    emptySource_ = std::make_unique<NoRows>();
    geometry_ = std::make_unique<TUPairGeometry>(*emptySource_);
    painter_ = std::make_unique<TUPairPainter>(*geometry_, *emptySource_);
    setVerticalScrollBar(new GridScrollBar);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    // The grid draws every pixel it is asked for (outside printing mode), so nothing is drawn
    // beneath it, and moving rows can move their pixels (QWidget::scroll) instead of drawing.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent, true);
    verticalScrollBar()->setSingleStep(20);
}

TUPairView::~TUPairView() = default;

void TUPairView::setDataSource(TUPairViewDataSource* source) {
    endEditing();
    source_ = source;
    const TUPairDrawSource& rows = source ? static_cast<const TUPairDrawSource&>(*source) : *emptySource_;
    auto geometry = std::make_unique<TUPairGeometry>(rows);
    geometry->setFrameWidth(gridWidth());
    auto painter = std::make_unique<TUPairPainter>(*geometry, rows);
    painter->setPrinting(inPrinting_);
    painter_ = std::move(painter);
    geometry_ = std::move(geometry);
    selection_ = kTUEmptySelection;
    viewport()->update();
}

void TUPairView::setPrinting(bool printing) {
    inPrinting_ = printing;
    // Printing mode leaves the left zone undrawn: what lies beneath shows there.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent, !printing);
    painter_->setPrinting(printing);
}

double TUPairView::gridWidth() const { return viewport()->width(); }
double TUPairView::scrollY() const { return verticalScrollBar()->value(); }

QRectF TUPairView::visibleRect() const {
    return QRectF(0, scrollY(), viewport()->width(), viewport()->height());
}

void TUPairView::setContentHeight(double height) {
    contentHeight_ = height;
    updateScrollBars();
}

void TUPairView::updateScrollBars() {
    const int page = viewport()->height();
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(page);
    bar->setRange(0, std::max(0, int(std::ceil(contentHeight_)) - page));
}

void TUPairView::scrollRectToVisible(const QRectF& rect) {
    const QRectF v = visibleRect();
    if (rect.top() < v.top()) {
        verticalScrollBar()->setValue(int(rect.top()));
    } else if (rect.bottom() > v.bottom()) {
        verticalScrollBar()->setValue(int(std::min(rect.top(), rect.bottom() - v.height())));
    }
}

void TUPairView::scrollPoint(const QPointF& point) { verticalScrollBar()->setValue(int(point.y())); }

QPointF TUPairView::toView(const QPointF& p) const { return QPointF(p.x(), p.y() + scrollY()); }

TUGrid TUPairView::gridAt(const QPointF& viewPoint) {
    const int row = geometry_->hitPair(viewPoint.y());
    if (row == kTUNotFound) return TUNilGrid;
    return {geometry_->colFromPoint(viewPoint.x()), row};
}

// ---- Drawing ----

void TUPairView::paintEvent(QPaintEvent* event) {
    geometry_->setFrameWidth(gridWidth());
    const int rows = source_ ? source_->countPairs() : 0;
    if (delegate_ && TUShouldRelayoutBeforeDrawing(inLiveResize_, rows)) delegate_->widthWasChanged();
    painter_->setAppearance(TUAppearance::fromPreference(TUDocumentContext::instance().appPreference));
    painter_->setSelection(selection_);
    painter_->setCoveredCell(inEditing_ && editor_ && editor_->isVisible() ? editGrid_ : TUNilGrid);
    QPainter p(viewport());
    p.translate(0, -scrollY());
    const QRegion& region = event->region();
    if (region.rectCount() <= 1) {
        painter_->drawRect(p, QRectF(event->rect()).translated(0, scrollY()));
        return;
    }
    // The region's rectangles are drawn apart, clipped to them: a row's change leaves parts of
    // it (other columns' texts) that need no drawing between the rectangles that do. Those
    // that meet, or nearly, across the rows (the pieces around a growing row's lower edge,
    // cut apart by the editor over its cell) are drawn as one, since every rectangle drawn
    // goes over the cells of its rows again.
    const auto drawBand = [&](const QRect& band) {
        p.save();
        p.setClipRegion((region & band).translated(0, int(scrollY())));
        painter_->drawRect(p, QRectF(band).translated(0, scrollY()));
        p.restore();
    };
    QRect band;
    for (const QRect& rect : region) {
        if (!band.isEmpty() && rect.top() > band.bottom() + 1 + kRowSpill) {
            drawBand(band);
            band = QRect();
        }
        band |= rect;
    }
    drawBand(band);
}

void TUPairView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    geometry_->setFrameWidth(gridWidth());
    updateScrollBars();
    inLiveResize_ = true;
    if (!resizeTimer_) {
        resizeTimer_ = new QTimer(this);
        resizeTimer_->setSingleShot(true);
        resizeTimer_->setInterval(kLiveResizeEndMs);
        connect(resizeTimer_, &QTimer::timeout, this, [this] {
            inLiveResize_ = false;
            if (delegate_) delegate_->pairViewDidResize(*this);
            viewport()->update();
        });
    }
    resizeTimer_->start();
    changeEditorFrame();
}

void TUPairView::scrollContentsBy(int, int) {
    placeEditor();
    viewport()->update();
}

void TUPairView::setNeedDrawGridFlushWhenJump(bool flash) {
    painter_->setNeedDrawGridFlushWhenJump(flash);
    viewport()->update();
}

// ---- Selection ----

void TUPairView::setPairSelection(const TUIRect& selection) {
    selection_ = selection;
    viewport()->update();
    emit editingStateChanged();
}

void TUPairView::setEmptySelection() { setPairSelection(kTUEmptySelection); }

void TUPairView::selectAll() {
    const TUIRect rect = TUSelectAllRect(selection_, editGrid_, source_ ? source_->countPairs() : 0);
    endEditing();
    setPairSelection(rect);
}

void TUPairView::selectBothAll() {
    endEditing();
    setPairSelection(TUSelectBothAllRect(geometry_->useHeadEditArea(), geometry_->useTailEditArea(),
                                         source_ ? source_->countPairs() : 0));
}

void TUPairView::resetPairSelection() {
    if (!isAnySelected()) return;
    const TUGrid origin = selection_.loc;
    setEmptySelection();
    startEditing(origin, nullptr);
}

// ---- Cell contents ----

QString TUPairView::pairText(int column, int row) const {
    if (column == kTUColumnLock || column == kTUColumnNumber) return QString::number(row + 1);
    const TUPair* pair = source_ ? source_->pairAtRow(row) : nullptr;
    if (!pair) return {};
    return pair->stringOfGridX(column).value_or(QString());
}

// ---- Editing ----

int TUPairView::startEditing(const TUGrid& grid, QMouseEvent* event) {
    TUGrid g = grid;
    if (g.x == kTUColumnLock || g.x == kTUColumnNumber) g.x = geometry_->firstTextColumn();
    TUPair* pair = source_ ? source_->getPair(g.y) : nullptr;
    const wb::AttributedText* text = pair ? pair->areaAttrStringOfGridX(g.x) : nullptr;
    if (inPrinting_) return 0;
    // Moving the editor to another cell ends that cell's edit for the history.
    if (inEditing_ && !TUEqualGrids(g, editGrid_)) commitCellUndo();
    editGrid_ = g;
    snapshot_ = text ? std::optional<wb::AttributedText>(*text) : std::nullopt;
    changedSinceStart_ = false;
    if (!editor_ && !(delegate_ && delegate_->isShowWebSearchOnEditor())) {
        editor_ = new TUEditView(viewport());
        connect(editor_->document(), &QTextDocument::contentsChanged, this,
                &TUPairView::onEditorChanged);
        editor_->setDragOutsideHandler([this](QPoint global, bool released) {
            if (released) mouseUpInEditor(global);
            else mouseDraggedInEditor(global);
        });
        editor_->setClickHandler([this](int index) {
            if (delegate_) delegate_->pairViewClickedInEditor(*this, index);
        });
        editor_->setSelectionHandler([this] {
            if (!syncing_ && delegate_) delegate_->textViewDidChangeSelection(*this);
        });
        editor_->setPasteHandler([this](const QString& text) {
            return delegate_ && delegate_->pairViewPastePlainText(*this, text);
        });
        editor_->setCommandHandler([this](const QString& selector) {
            return delegate_ && delegate_->textViewDoCommandBySelector(*this, selector);
        });
        // Pair clipboard: our own type becomes pairs in any column.
        editor_->setPairsPasteHandler([this](const QMimeData& data) {
            return delegate_ && delegate_->pairViewPastePairs(*this, data);
        });
    }
    if (editor_) {
        const TUAppearance a = TUAppearance::fromPreference(TUDocumentContext::instance().appPreference);
        QPalette palette = editor_->palette();
        palette.setColor(QPalette::Base, a.showAlternativeColor ? a.rowColor(g.y) : QColor(Qt::white));
        editor_->setPalette(palette);
        syncing_ = true;
        editor_->setAttributedText(text ? *text : wb::AttributedText(), TUPair::fontOfArea(g.x));
        syncing_ = false;
        editor_->setGridX(g.x);
        editor_->setAreaLanguage(delegate_ ? delegate_->langString() : QString());
        placeEditor();
        editor_->show();
        editor_->setFocus();
    }
    updateShadingPaneIfNeed();
    if (delegate_) delegate_->pairViewStartEditing(*this);
    viewport()->update();
    if (event && editor_) {
        if ((event->modifiers() & Qt::ShiftModifier) &&
            curEditingRange_.location != kTUNoEditingRangeLocation) {
            editor_->setSelectedRange(curEditingRange_);
            QTextCursor c = editor_->textCursor();
            const QPoint at = editor_->viewport()->mapFrom(viewport(), event->position().toPoint());
            c.setPosition(editor_->cursorForPosition(at).position(), QTextCursor::KeepAnchor);
            editor_->setTextCursor(c);
        } else {
            const QPoint at = editor_->viewport()->mapFrom(viewport(), event->position().toPoint());
            editor_->setTextCursor(editor_->cursorForPosition(at));
        }
    }
    inEditing_ = true;
    scrollRectToVisible(geometry_->pairBoundsGrid(g));
    emit editingStateChanged();
    return text ? int(text->length()) : 0;
}

void TUPairView::placeEditor() {
    if (!editor_ || TUIsNilGrid(editGrid_)) return;
    const QRectF cell = geometry_->pairBoundsGrid(editGrid_);
    // Lines as wide as the cell's, as the grid draws and measures it.
    editor_->setLayoutWidth(cell.width());
    editor_->setGeometry(QRectF(cell.x(), cell.y() - scrollY(), cell.width(),
                                std::max(0.0, cell.height() - 2)).toRect());
}

void TUPairView::changeEditorFrame() {
    if (!editor_ || !inEditing_ || holdEditorFrame_) return;
    geometry_->setFrameWidth(gridWidth());
    placeEditor();
}

void TUPairView::onEditorChanged() {
    if (syncing_ || !editor_) return;
    const bool first = !changedSinceStart_;
    if (delegate_) delegate_->pairViewCellWillChange(*this, editGrid_, first);
    changedSinceStart_ = true;
    syncCurContentsWithWorkTextStorage();
    const TUGrid grid = editGrid_;
    const QRectF before = geometry_->pairBounds(grid.y);
    const double scrollBefore = scrollY();
    // The editor follows its row once the rows below have moved: pixels are moved only where
    // nothing waits to be drawn, and the grown editor would be such a place.
    holdEditorFrame_ = true;
    if (delegate_) delegate_->pairViewCellDidChange(*this, grid);
    emit cellDidChange(grid);
    holdEditorFrame_ = false;
    // The first change of an edit may set marks anywhere (locks); later ones change the
    // edited row alone, and its height moves the rows below it.
    if (first || scrollY() != scrollBefore || TUIsNilGrid(grid)) {
        viewport()->update();
    } else {
        updateRowAfterHeightChange(before, geometry_->pairBounds(grid.y));
    }
    changeEditorFrame();
}

namespace {
// The part of `rect` (in w's coordinates) from its top down to where a visible widget stacked
// above w or above one of its ancestors begins to cover it (a splitter's handle over the
// grid's lower edge, say); empty when such a widget covers its top. Pixels under such a widget
// cannot be moved.
QRect uncoveredFromTop(const QWidget* w, QRect rect) {
    QPoint offset;
    for (; w && !w->isWindow() && !rect.isEmpty(); w = w->parentWidget()) {
        offset += w->pos();
        bool above = false;
        for (const QObject* child : w->parentWidget()->children()) {
            const auto* sibling = qobject_cast<const QWidget*>(child);
            if (!sibling || !sibling->isVisible() || sibling->isWindow()) continue;
            if (!above) {
                above = sibling == w;
                continue;
            }
            const QRect covered = sibling->geometry().translated(-offset);
            if (!covered.intersects(rect)) continue;
            if (covered.top() <= rect.top()) return {};
            rect.setBottom(covered.top() - 1);
        }
    }
    return rect;
}
}  // namespace

void TUPairView::updateRowAfterHeightChange(const QRectF& before, const QRectF& after) {
    const QRect shown = viewport()->rect();
    const double top = after.y() - scrollY();
    if (before.y() != after.y() || before.width() != after.width() || top > shown.bottom() + kRowSpill) {
        viewport()->update();
        return;
    }
    const double delta = after.height() - before.height();
    const QRect row = QRectF(0, top, shown.width(), std::max(before.height(), after.height()))
                          .toAlignedRect()
                          .adjusted(0, -kRowSpill, 0, kRowSpill);
    // What a change redraws in the row: the edited cell's text when the editor does not show
    // it (the editor draws its own; around it the grid draws nothing that depends on the
    // text, and asking for that part under it would have the whole editor drawn again). When
    // the height changed, also the strip where the row's lower edge was and is now; the other
    // cells' texts and the left zone's marks start at the row's top and stay as they are, and
    // the left zone's backdrop repeats down the row.
    if (!editor_ || !editor_->isVisible()) {
        const QRectF cell = geometry_->pairBoundsGrid(editGrid_);
        viewport()->update(QRect(int(std::floor(cell.left())), row.top(),
                                 int(std::ceil(cell.right())) - int(std::floor(cell.left())), row.height()));
    }
    if (delta == 0) return;
    const int edge = int(std::floor(std::min(before.height(), after.height()) + top));
    auto updateRow = [&] {
        viewport()->update(QRect(0, edge - kRowSpill, shown.width(),
                                 int(std::ceil(std::abs(delta))) + 2 * kRowSpill + 1));
    };
    // The rows below keep their pixels, moved by a whole number of pixels; only the row and
    // the strip it uncovers are drawn. Where the move is not whole, or the document's end is
    // in sight (its blank part is drawn to the dirty rectangle's size), all below is drawn.
    const double oldBottom = top + before.height();
    const bool endInSight = contentHeight_ - scrollY() < shown.height();
    if (delta != std::round(delta) || oldBottom != std::round(oldBottom) || endInSight) {
        viewport()->update(QRect(0, row.top(), shown.width(), shown.height() - row.top()));
        return;
    }
    const int below = int(oldBottom) + kRowSpill;
    if (below < shown.height()) {
        const QRect moving(0, below, shown.width(), shown.height() - below);
        const QRect movable = uncoveredFromTop(viewport(), moving);
        if (!movable.isEmpty()) viewport()->scroll(0, int(delta), movable);
        // Below the movable part (or all of it when none is), the rows are drawn.
        const int drawnFrom = movable.isEmpty() ? below : movable.bottom() + 1 + std::min(0, int(delta));
        if (drawnFrom < shown.height()) viewport()->update(QRect(0, drawnFrom, shown.width(), shown.height() - drawnFrom));
    }
    updateRow();
}

void TUPairView::syncWorkTextStorageWithCurContents() {
    if (!editor_ || !source_) return;
    TUPair* pair = source_->getPair(editGrid_.y);
    const wb::AttributedText* text = pair ? pair->areaAttrStringOfGridX(editGrid_.x) : nullptr;
    if (!text) return;
    syncing_ = true;
    const wb::TextRange kept = editor_->selectedRange();
    editor_->setAttributedText(*text, TUPair::fontOfArea(editGrid_.x));
    editor_->setSelectedRange(kept);
    syncing_ = false;
}

void TUPairView::syncCurContentsWithWorkTextStorage() {
    if (!editor_ || !source_) return;
    TUPair* pair = source_->getPair(editGrid_.y);
    wb::AttributedText* text = pair ? pair->areaAttrStringOfGridX(editGrid_.x) : nullptr;
    if (text) *text = editor_->attributedText();
}

wb::TextRange TUPairView::selectedRange() const {
    return editor_ ? editor_->selectedRange() : wb::TextRange{0, 0};
}

void TUPairView::setSelectedRange(const wb::TextRange& range) {
    if (editor_) editor_->setSelectedRange(range);
}

bool TUPairView::isSentenceUndo() const {
    QUndoStack* stack = delegate_ ? delegate_->undoStack() : nullptr;
    if (!stack || stack->index() == 0) return false;
    return dynamic_cast<const TUCommand*>(stack->command(stack->index() - 1)) != nullptr;
}

void TUPairView::endEditing() {
    if (!editor_) return;
    // Text still being composed in an input method is committed first.
    if (editor_->hasFocus()) QGuiApplication::inputMethod()->commit();
    resetTaiou();
    if (delegate_) delegate_->pairViewEndEditing(*this);
    commitCellUndo();
    TUEditView* editor = editor_;
    editor_ = nullptr;
    editor->disconnect(this);
    editor->document()->disconnect(this);
    editor->hide();
    editor->deleteLater();
    setFocus();
    inEditing_ = false;
    lastEditGrid_ = editGrid_;
    editGrid_ = TUNilGrid;
    snapshot_.reset();
    changedSinceStart_ = false;
    emit editingStateChanged();
}

void TUPairView::commitCellUndo() {
    // The typing of the whole edit becomes one step that swaps the cell's text with what it
    // held when the edit began; older history goes. A pair command on top stays as it is, and
    // an edit that changed nothing leaves the history alone.
    QUndoStack* stack = delegate_ ? delegate_->undoStack() : nullptr;
    if (stack && !cellUndoSuppressed_ && changedSinceStart_ && snapshot_ && source_ &&
        !isSentenceUndo()) {
        TUPair* pair = source_->getPair(editGrid_.y);
        const wb::AttributedText* now = pair ? pair->areaAttrStringOfGridX(editGrid_.x) : nullptr;
        if (now && !(*now == *snapshot_)) {
            stack->clear();
            stack->push(new TUCellTextSwapCommand(*this, editGrid_, *snapshot_));
        }
    }
    snapshot_.reset();
    changedSinceStart_ = false;
}

void TUPairView::swapCellText(const TUGrid& grid, wb::AttributedText& text) {
    TUPair* pair = source_ ? source_->getPair(grid.y) : nullptr;
    wb::AttributedText* area = pair ? pair->areaAttrStringOfGridX(grid.x) : nullptr;
    if (!area) return;
    std::swap(*area, text);
    if (editor_ && TUEqualGrids(grid, editGrid_)) syncWorkTextStorageWithCurContents();
    if (delegate_) delegate_->pairViewCellDidChange(*this, grid);
    viewport()->update();
}

void TUPairView::hideEditor() {
    if (!editor_) return;
    editor_->hide();
    setFocus();
}

void TUPairView::showEditor() {
    if (!editor_) return;
    editor_->show();
    editor_->setFocus();
}

// ---- Side panes ----

void TUPairView::updateShadingPaneIfNeed() {
    if (!window() || !window()->isVisible()) return;
    wb::NotificationCenter& center = wb::NotificationCenter::defaultCenter();
    const bool asia = delegate_ && delegate_->useMultiLangAsia();
    if (asia || (editGrid_.x != kTUColumnOriginal && editGrid_.x != kTUColumnTranslation)) {
        center.post(QStringLiteral("TUYakugoViewShadeOnNotification"), this);
    } else {
        center.post(QStringLiteral("TUYakugoViewShadeOffNotification"), this);
        center.post(QStringLiteral("TUDicViewForceHideShadeMessageNotification"), this);
    }
}

// ---- Validation ----

TUPairViewValidationState TUPairView::validationState() const {
    TUPairViewValidationState s;
    s.translating = delegate_ && delegate_->isLoop();
    s.webShown = delegate_ && delegate_->isShowWebSearchOnEditor();
    s.asia = delegate_ && delegate_->useMultiLangAsia();
    s.verify = delegate_ && delegate_->useVerifyTranslation();
    s.speaking = delegate_ && delegate_->isSpeaking();
    s.ej = wb::Edition::current() == wb::EditionKind::EJ;
    s.editGrid = editGrid_;
    s.selection = selection_;
    s.rows = source_ ? source_->countPairs() : 0;
    return s;
}

// ---- Word correspondence ----

void TUPairView::setTaiou(TaiouNum num, const QList<wb::TextRange>& ranges) {
    // Never more than the room for 6 ranges, whatever the counts say.
    const int given = int(std::min<qsizetype>(ranges.size(), kTaiouRangeMax));
    num.first = std::clamp(num.first, 0, given);
    num.second = std::clamp(num.second, 0, given - num.first);
    taiouNum_ = num;
    taiouRanges_ = ranges.mid(0, num.first + num.second);
}

void TUPairView::resetTaiou() {
    // The underlines go from the whole cell: its text may have changed since they were set.
    if (!TUIsNilGrid(taiouGrid_) && taiouGrid_.x != kTUColumnHeadEdit && taiouGrid_.x != kTUColumnTailEdit) {
        TUPair* pair = source_ ? source_->getPair(taiouGrid_.y) : nullptr;
        if (wb::AttributedText* text = pair ? pair->areaAttrStringOfGridX(taiouGrid_.x) : nullptr) {
            text->removeAttribute(QString::fromLatin1(kTUUnderlineAttributeName), {0, text->length()});
            viewport()->update();
        }
    }
    if (editor_) editor_->resetTaiou();
    taiouGrid_ = TUNilGrid;
    taiouNum_ = {};
    taiouRanges_.clear();
}

void TUPairView::setTaiou(const TUGrid& other) {
    if (TUIsNilGrid(editGrid_) || editGrid_.x == kTUColumnHeadEdit || editGrid_.x == kTUColumnTailEdit) return;
    TUPair* pair = source_ ? source_->getPair(editGrid_.y) : nullptr;
    if (!pair) return;
    bool replaced = false;
    if (editor_ && editGrid_.x == kTUColumnTranslation && editor_->toPlainText() != pair->tranString()) {
        syncWorkTextStorageWithCurContents();
        replaced = true;
    }
    const QList<wb::TextRange> orig = taiouRanges_.mid(0, taiouNum_.first);
    const QList<wb::TextRange> tran = taiouRanges_.mid(taiouNum_.first, taiouNum_.second);
    const QList<wb::TextRange>& mine = editGrid_.x == kTUColumnOriginal ? orig : tran;
    if (editor_) editor_->setTaiou(mine);
    TUPair* otherPair = source_->getPair(other.y);
    if (wb::AttributedText* text = otherPair ? otherPair->areaAttrStringOfGridX(other.x) : nullptr) {
        const QString key = QString::fromLatin1(kTUUnderlineAttributeName);
        for (const wb::TextRange& r : other.x == kTUColumnOriginal ? orig : tran) {
            if (r.location < 0 || r.end() > text->length()) continue;
            text->addAttribute(key, kTUTaiouUnderlineStyle, r);
        }
    }
    taiouGrid_ = other;
    if (replaced && editor_ && !mine.isEmpty()) editor_->setSelectedRange(mine.first());
    viewport()->update();
}

bool TUPairView::doCommand(const QString& selector, QObject* object) {
    if (selector == QLatin1String("selectAll:")) {
        selectAll();
        return true;
    }
    return delegate_ && delegate_->pairViewPerformCommand(*this, selector, object);
}

// ---- Drag out of the edited cell ----

void TUPairView::mouseDraggedInEditor(const QPoint& globalPos) {
    if (!editor_ || TUIsNilGrid(editGrid_)) return;
    const QPointF local = viewport()->mapFromGlobal(globalPos);
    QPalette palette = editor_->palette();
    if (editor_->geometry().contains(local.toPoint())) {
        setEmptySelection();
        palette.setColor(QPalette::Base, Qt::white);
        editor_->setPalette(palette);
        return;
    }
    const TUGrid c = gridAt(toView(local));
    if (TUIsNilGrid(c)) return;
    // Above or below the grid the rows scroll towards the pointer.
    if (!viewport()->rect().contains(local.toPoint()))
        scrollRectToVisible(geometry_->pairBounds(c.y));
    setPairSelection(TUMakeGRectAbs(c, editGrid_, geometry_->firstTextColumn()));
    palette.setColor(QPalette::Base, painter_->selectionColor());
    editor_->setPalette(palette);
}

void TUPairView::mouseUpInEditor(const QPoint& globalPos) {
    if (!editor_ || TUIsNilGrid(editGrid_)) return;
    const TUGrid c = gridAt(toView(viewport()->mapFromGlobal(globalPos)));
    const TUIRect r = TUIsNilGrid(c) ? selection_
                                     : TUMakeGRectAbs(c, editGrid_, geometry_->firstTextColumn());
    endEditing();
    setPairSelection(r);
}

// ---- Keys and mouse ----

void TUPairView::keyPressEvent(QKeyEvent* event) {
    // Without an editor the grid's keys go to the controller by the same table.
    const QString selector = TUEditView::selectorForKey(event->key(), event->modifiers());
    if (!selector.isEmpty() && delegate_ && delegate_->textViewDoCommandBySelector(*this, selector)) {
        event->accept();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void TUPairView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    if (delegate_ && (delegate_->isLoop() || delegate_->isShowProgressView())) return;
    const QPointF pt = toView(event->position());
    const TUGrid g = gridAt(pt);
    if (TUIsNilGrid(g)) return;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    switch (g.x) {
    case kTUColumnLock:
    case kTUColumnBookmark:
    case kTUColumnNumber: {
        ZoneDrag drag{g, pt.x(), visibleRect(), false};
        if (g.x == kTUColumnNumber) {
            endEditing();
            setEmptySelection();
        } else if (editor_) {
            // The edit goes on after the drag; the editor is hidden meanwhile.
            hideEditor();
            drag.hidEditor = true;
        }
        zoneDrag_ = drag;
        setPairSelection(TUMakeGRectAbs(g, g, geometry_->firstTextColumn()));
        return;
    }
    default:
        break;
    }
    if (!shift) {
        endEditing();
        setEmptySelection();
        startEditing(g, event);
    } else if (editor_ && TUEqualGrids(g, editGrid_)) {
        curEditingRange_ = editor_->selectedRange();
        endEditing();
        setEmptySelection();
        startEditing(g, event);
        curEditingRange_ = {kTUNoEditingRangeLocation, 0};
    } else {
        const TUIRect rect = TUExtendSelection(g, selection_, editGrid_);
        endEditing();
        setPairSelection(rect);
    }
}

void TUPairView::mouseMoveEvent(QMouseEvent* event) {
    if (!zoneDrag_) return;
    const QPointF pt = toView(event->position());
    const TUGrid c = gridAt(pt);
    if (TUIsNilGrid(c)) return;
    setPairSelection(TUMakeGRectAbs(c, zoneDrag_->start, geometry_->firstTextColumn()));
    if (!zoneDrag_->visibleAtStart.contains(pt)) scrollPoint(geometry_->pairBounds(c.y).topLeft());
}

void TUPairView::mouseReleaseEvent(QMouseEvent* event) {
    if (!zoneDrag_ || event->button() != Qt::LeftButton) return;
    finishZoneDrag();
}

void TUPairView::finishZoneDrag() {
    const ZoneDrag drag = *zoneDrag_;
    zoneDrag_.reset();
    if (drag.hidEditor) showEditor();
    QString selector;
    if (TUPairGeometry::isLockZone(drag.startX)) {
        selector = delegate_ && delegate_->useMultiLang() ? QStringLiteral("doNextLock:")
                                                          : QStringLiteral("doLockUnlock:");
    } else if (TUPairGeometry::isBookmarkZone(drag.startX)) {
        selector = QStringLiteral("setBookmarkOnDraggSelect:");
    } else {
        selector = QStringLiteral("doTranslate:");
    }
    if (delegate_) delegate_->pairViewDoCommandBySelector(*this, selector);
}

bool TUPairView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        // The number zone of a row with a translation kind names the kind.
        auto* help = static_cast<QHelpEvent*>(event);
        const QPointF pt = toView(help->pos());
        QString text;
        if (!lockToolTipUpdate_ && pt.x() >= kTULockZoneEnd && pt.x() < kTULockZoneEnd + 48) {
            const int row = geometry_->hitPair(pt.y());
            const TUPair* pair = source_ && row != kTUNotFound ? source_->pairAtRow(row) : nullptr;
            const QRectF bounds = pair ? geometry_->pairBounds(row) : QRectF();
            if (pair && pt.y() >= bounds.top() && pt.y() <= bounds.bottom()) {
                const QString key = TUToolTipKey(pair->hint());
                if (!key.isEmpty()) text = wb::localizedString(QStringLiteral("Localizable"), key);
            }
        }
        if (text.isEmpty()) {
            QToolTip::hideText();
        } else {
            QToolTip::showText(help->globalPos(), text, viewport());
        }
        lastToolTip_ = text;
        return true;
    }
    if (event->type() == QEvent::MouseMove && !zoneDrag_) {
        // The cursor of each zone.
        const auto* move = static_cast<QMouseEvent*>(event);
        const double x = move->position().x();
        if (TUPairGeometry::isLockZone(x)) {
            viewport()->setCursor(QCursor(QPixmap::fromImage(TUPairImage(QStringLiteral("Key")))));
        } else if (x < kTUNumberZoneEnd) {
            viewport()->setCursor(Qt::PointingHandCursor);
        } else if (x < kTULeftZoneWidth) {
            viewport()->setCursor(QCursor(QPixmap::fromImage(TUPairImage(QStringLiteral("bookmark")))));
        } else {
            viewport()->setCursor(Qt::IBeamCursor);
        }
    }
    return QAbstractScrollArea::viewportEvent(event);
}

}  // namespace wb::editor
