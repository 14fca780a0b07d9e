/*
 * Shows a sentence as inline cells, each an original word with its ruby above, inside a read-only
 * text edit. A cell stands in the document as one object replacement character whose format
 * carries a number, and the object handler turns that number back into a cell for measuring and
 * painting. Mouse handling goes from a point to a character to a cell, then moves the hover
 * outline or opens a menu of candidate words. A choice goes to the controller, which may cause the
 * whole view to be refilled, so cells are shared and menu items keep theirs alive.
 */
#include "wb/webaids/aids/trrodevuratextview.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFontMetricsF>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextObjectInterface>
#include <algorithm>

#include "wb/editor/tupaircon_translate.h"
#include "wb/string_tables.h"
#include "wb/webaids/aids/trrodevuracontroller.h"

namespace wb::webaids::aids {

namespace {

constexpr int kBlockObjectType = QTextFormat::UserObject + 17;
// Holds the cell's index plus one, so that a format without the property, which reads as 0, means
// no cell.
constexpr int kCellIndexProperty = QTextFormat::UserProperty + 17;
constexpr double kBlockPadding = 4.0;
constexpr double kHoverLineWidth = 1.8;
constexpr double kBlockLineWidth = 0.8;
constexpr int kMenuFontSize = 11;

QString text(const char* key) {
    return wb::localizedString(QStringLiteral("TRRodevura"), QLatin1String(key));
}

// The height comes from the font and not from the text, so an empty string still takes up a line's
// height.
QSizeF sizeOf(const TRRodevuraStyledText& s, const QString& text) {
    const QFontMetricsF metrics(s.font);
    return {metrics.horizontalAdvance(text), metrics.height()};
}

QSizeF sizeOf(const TRRodevuraStyledText& s) { return sizeOf(s, s.text); }

// The painter places text by its baseline, so the font's ascent is added to the top edge the
// caller gives.
void drawText(QPainter& painter, const TRRodevuraStyledText& s, QPointF topLeft) {
    if (s.text.isEmpty()) return;
    painter.setFont(s.font);
    painter.setPen(s.color);
    painter.drawText(QPointF(topLeft.x(), topLeft.y() + QFontMetricsF(s.font).ascent()), s.text);
}

}  // namespace

// ---- TURodevuraTextAttachmentCell ----

TURodevuraTextAttachmentCell::TURodevuraTextAttachmentCell(TRRodevuraStyledText org,
                                                           TRRodevuraStyledText ruby,
                                                           bool blockLayout)
    : org_(std::move(org)), ruby_(std::move(ruby)), blockLayout_(blockLayout) {}

// A single space counts as no ruby, just like empty text. Such a cell gets no block frame, no hand
// cursor and no menu.
bool TURodevuraTextAttachmentCell::hasRuby() const {
    return !ruby_.text.isEmpty() && ruby_.text != QLatin1String(" ");
}

// The sign is only measured, never drawn. It reserves a line of ruby height over words without
// ruby, so that they line up with their neighbours.
QSizeF TURodevuraTextAttachmentCell::dummyRubySize() const {
    return sizeOf(ruby_, QStringLiteral("#"));
}

// The wider of the two texts sets the width. An original 30 wide under a ruby 42 wide gives 42, or
// 46 in block layout, where the padding of 4 is added.
QSizeF TURodevuraTextAttachmentCell::cellSize() const {
    const QSizeF org = sizeOf(org_);
    const QSizeF ruby = hasRuby() ? sizeOf(ruby_) : dummyRubySize();
    double width = std::max(org.width(), ruby.width());
    if (blockLayout_ && hasRuby()) width += kBlockPadding;
    return {width, org.height() + ruby.height()};
}

void TURodevuraTextAttachmentCell::drawWithFrame(QPainter& painter, const QRectF& frame,
                                                 const QColor& frameColor) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    // The inset of half a pixel keeps the 0.8 wide block line inside the cell's own rectangle.
    const QRectF outline = frame.adjusted(0.5, 0.5, -0.5, -0.5);
    if (hovered_) {
        painter.setPen(QPen(frameColor, kHoverLineWidth));
        painter.drawRect(outline);
    }
    const bool framed = blockLayout_ && hasRuby();
    if (framed) {
        painter.setPen(QPen(frameColor, kBlockLineWidth));
        painter.drawRect(outline);
    }
    // This must be the same ruby height that cellSize() used, or the original would be drawn
    // outside the space reserved for it.
    const double rubyHeight = hasRuby() ? sizeOf(ruby_).height() : dummyRubySize().height();
    // Half the padding goes to the left, so a framed cell starts its texts 2 units in from the
    // edge.
    const double x = frame.x() + (framed ? kBlockPadding / 2 : 0.0);
    drawText(painter, org_, {x, frame.top() + rubyHeight});
    if (hasRuby()) drawText(painter, ruby_, {x, frame.top()});
    painter.restore();
}

// The first two characters of a candidate are a tag and the rest is the word. With tag 02 the word
// is shown with the learn label, with 01 it stands alone, and another tag is looked up as a
// dictionary name. When that lookup gives nothing, the word also stands alone.
QMenu* TURodevuraTextAttachmentCell::makeYakugoMenu(
    const std::function<QString(const QString&)>& dicNameOf, QWidget* parent) const {
    auto* menu = new QMenu(parent);
    QFont font = QApplication::font();
    font.setPointSize(kMenuFontSize);
    menu->setFont(font);
    if (yakugo_.isEmpty()) {
        // This item carries no data, which is how yakugoMenuAt() knows not to connect it.
        QAction* none = menu->addAction(text("No Yakugo Candidates"));
        none->setEnabled(false);
        return menu;
    }
    for (int i = 0; i < yakugo_.size(); ++i) {
        const QString tag = yakugo_[i].left(2);
        const QString candidate = yakugo_[i].mid(2);
        if (candidate.isEmpty()) continue;
        QString label;
        if (tag == QLatin1String("02")) {
            label = wb::localizedString(QStringLiteral("DictName"), QStringLiteral("learn"));
        } else if (tag != QLatin1String("01") && dicNameOf) {
            label = dicNameOf(tag);
        }
        const QString title =
            label.isEmpty() ? candidate
                            : wb::editor::TULocalizedFormat(QStringLiteral("TRRodevura"),
                                                            QStringLiteral("%@ << %@"),
                                                            {candidate, label});
        QAction* item = menu->addAction(title);
        // The item keeps the index in the full list, not its row in the menu. If the second of
        // three candidates is blank and skipped, the two items carry 0 and 2, as the controller
        // expects.
        item->setData(i);
    }
    return menu;
}

void TURodevuraTextAttachmentCell::didSelectYakugo(int tag) {
    selected_ = tag;
    // The reading aid lays its result out again: this cell may be gone after the call.
    if (TRRodevuraController* aid = delegate()) aid->yakugoDidChange(wordNumber_, tag);
}

TRRodevuraController* TURodevuraTextAttachmentCell::delegate() const {
    // The pointer is set through setDelegate(), which takes only this controller type, so the cast
    // leads back to the type that was stored.
    return static_cast<TRRodevuraController*>(delegate_.data());
}

void TURodevuraTextAttachmentCell::setDelegate(TRRodevuraController* delegate) {
    delegate_ = delegate;
}

// ---- TRRodevuraTextView ----

// Sizes and draws the block characters of the text.
class TRRodevuraTextView::ObjectHandler : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    explicit ObjectHandler(TRRodevuraTextView& view) : view_(view) {}
    QSizeF intrinsicSize(QTextDocument*, int, const QTextFormat& format) override {
        const auto* cell = cellOf(format);
        return cell ? cell->cellSize() : QSizeF();
    }
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int,
                    const QTextFormat& format) override {
        if (const auto* cell = cellOf(format))
            cell->drawWithFrame(*painter, rect, view_.palette().color(QPalette::Highlight));
    }
    // A stored 1 gives index 0, and a missing property gives -1 and so null. The upper check
    // covers a number with no cell behind it in the current list.
    TURodevuraTextAttachmentCell* cellOf(const QTextFormat& format) const {
        const int index = format.property(kCellIndexProperty).toInt() - 1;
        if (index < 0 || size_t(index) >= view_.cells_.size()) return nullptr;
        return view_.cells_[size_t(index)].get();
    }

private:
    TRRodevuraTextView& view_;
};

TRRodevuraTextView::TRRodevuraTextView(QWidget* parent)
    : QTextEdit(parent), handler_(std::make_unique<ObjectHandler>(*this)) {
    setReadOnly(true);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setMouseTracking(true);
    // Without tracking, move events would arrive only while a button is held, and hovering would
    // not work.
    viewport()->setMouseTracking(true);
    document()->setDocumentMargin(2.0);
    setViewportMargins(1, 0, 1, 0);
    // The layout does not take ownership of the handler, so the view holds it. The registration
    // belongs to this document's layout and would have to be repeated if the document were
    // replaced.
    document()->documentLayout()->registerHandler(kBlockObjectType, handler_.get());
}

TRRodevuraTextView::~TRRodevuraTextView() = default;

void TRRodevuraTextView::setResultBlocks(const std::vector<TRRodevuraResultBlock>& blocks,
                                         const TRRodevuraStyledText& space) {
    // The text goes first, so that no character is left referring to a cell that has just been
    // dropped.
    clear();
    cells_.clear();
    QTextCursor cursor(document());
    QTextCharFormat spaceFormat;
    spaceFormat.setFont(space.font);
    spaceFormat.setForeground(space.color);
    for (const TRRodevuraResultBlock& block : blocks) {
        if (!block.cell) continue;
        cells_.push_back(block.cell);
        QTextCharFormat format;
        format.setObjectType(kBlockObjectType);
        // The cell has already been appended, so the list's size is its index plus one, the form
        // cellOf() expects.
        format.setProperty(kCellIndexProperty, int(cells_.size()));
        cursor.insertText(QString(QChar::ObjectReplacementCharacter), format);
        // The space has its own format without the object type, so it is laid out as ordinary text
        // and belongs to no cell.
        if (block.spaceAfter) cursor.insertText(QStringLiteral(" "), spaceFormat);
    }
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

void TRRodevuraTextView::setResultText(const TRRodevuraStyledText& text) {
    clear();
    cells_.clear();
    QTextCharFormat format;
    format.setFont(text.font);
    format.setForeground(text.color);
    QTextCursor(document()).insertText(text.text, format);
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

// Finds the character that carries the cell's number, works out its place in document coordinates,
// then takes off the scroll offsets to get viewport coordinates. The result is an empty rectangle
// if the cell is not in this view or its line has not been laid out.
QRectF TRRodevuraTextView::cellRect(const TURodevuraTextAttachmentCell* cell) const {
    auto it = std::find_if(cells_.begin(), cells_.end(),
                           [&](const auto& c) { return c.get() == cell; });
    if (!cell || it == cells_.end()) return {};
    const int wanted = int(it - cells_.begin()) + 1;
    QTextDocument* doc = document();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto frag = block.begin(); !frag.atEnd(); ++frag) {
            const QTextFragment f = frag.fragment();
            // Neighbouring cells have different numbers and therefore different formats, so they
            // are never merged into one fragment, and the fragment's start is the cell's
            // character.
            if (f.charFormat().property(kCellIndexProperty).toInt() != wanted) continue;
            QTextLayout* layout = block.layout();
            const int at = f.position() - block.position();
            const QTextLine line = layout->lineForTextPosition(at);
            if (!line.isValid()) return {};
            const QPointF origin = doc->documentLayout()->blockBoundingRect(block).topLeft();
            const QSizeF size = cell->cellSize();
            // The cell stands on the baseline, so its top is the baseline less its height. With a
            // line ascent of 40 and a cell 36 high, the top lies 4 below the top of the line.
            const QPointF topLeft(origin.x() + line.cursorToX(at),
                                  origin.y() + line.y() + line.ascent() - size.height());
            return QRectF(topLeft, size).translated(-horizontalScrollBar()->value(),
                                                    -verticalScrollBar()->value());
        }
    }
    return {};
}

TURodevuraTextAttachmentCell* TRRodevuraTextView::getAttachmentCellOnMouse(
    const QPoint& viewportPoint) const {
    if (!viewport()->rect().contains(viewportPoint) || document()->isEmpty()) return nullptr;
    const QPointF at(viewportPoint.x() + horizontalScrollBar()->value(),
                     viewportPoint.y() + verticalScrollBar()->value());
    // A fuzzy hit returns the nearest position even when the point lies beside the text, so the
    // cell's rectangle has to confirm the match below.
    const int position = document()->documentLayout()->hitTest(at, Qt::FuzzyHit);
    // The hit may stand before or after the character under the point.
    const int characters = document()->characterCount();
    for (int i : {position - 1, position}) {
        // The character count includes the final paragraph separator, which is not a candidate.
        if (i < 0 || i + 1 >= characters) continue;
        QTextCursor cursor(document());
        cursor.setPosition(i);
        cursor.setPosition(i + 1, QTextCursor::KeepAnchor);
        if (cursor.selectedText() != QString(QChar::ObjectReplacementCharacter)) continue;
        // The cursor reports the format of the character before its position, which after the
        // selection is the one at i.
        auto* cell = handler_->cellOf(cursor.charFormat());
        if (cell && cellRect(cell).contains(viewportPoint)) return cell;
    }
    return nullptr;
}

// True means that the hover came to a cell that did not have it. Moving within one cell gives
// false and so saves a repaint.
bool TRRodevuraTextView::updateHoverFlagWithAttachmentCell(TURodevuraTextAttachmentCell* cell) {
    const TURodevuraTextAttachmentCell* before = nullptr;
    for (const auto& c : cells_) {
        if (c->isHovered()) before = c.get();
        c->setHovered(false);
    }
    if (cell) cell->setHovered(true);
    return cell && cell != before;
}

bool TRRodevuraTextView::resetAllHoverFlag() {
    bool was = false;
    for (const auto& c : cells_) {
        was = was || c->isHovered();
        c->setHovered(false);
    }
    return was;
}

bool TRRodevuraTextView::handleMouseMoved(const QPoint& viewportPoint) {
    if (!isActiveWindow() || !rect().contains(viewport()->mapTo(this, viewportPoint))) return false;
    TURodevuraTextAttachmentCell* cell = getAttachmentCellOnMouse(viewportPoint);
    bool changed;
    // A cell without ruby is treated like empty space: the arrow returns and the outline goes.
    if (cell && cell->hasRuby()) {
        viewport()->setCursor(Qt::PointingHandCursor);
        changed = updateHoverFlagWithAttachmentCell(cell);
    } else {
        viewport()->setCursor(Qt::ArrowCursor);
        changed = resetAllHoverFlag();
    }
    if (changed) viewport()->update();
    return changed;
}

QMenu* TRRodevuraTextView::yakugoMenuAt(const QPoint& viewportPoint) {
    TURodevuraTextAttachmentCell* at = getAttachmentCellOnMouse(viewportPoint);
    if (!at || !at->hasRuby()) return nullptr;
    std::shared_ptr<TURodevuraTextAttachmentCell> cell;
    for (const auto& c : cells_)
        if (c.get() == at) cell = c;
    // The raw pointer came from this same list, so the loop has found its shared owner by now.
    QMenu* menu = cell->makeYakugoMenu(dicNameOf_, this);
    for (QAction* item : menu->actions()) {
        if (!item->data().isValid()) continue;
        // The cell is held by the item: choosing lays the result out anew.
        connect(item, &QAction::triggered, this,
                [cell, tag = item->data().toInt()] { cell->didSelectYakugo(tag); });
    }
    return menu;
}

void TRRodevuraTextView::mouseMoveEvent(QMouseEvent* event) {
    QTextEdit::mouseMoveEvent(event);
    handleMouseMoved(event->position().toPoint());
}

void TRRodevuraTextView::mousePressEvent(QMouseEvent* event) {
    QTextEdit::mousePressEvent(event);
    if (!isActiveWindow() || event->button() != Qt::LeftButton) return;
    QMenu* menu = yakugoMenuAt(event->position().toPoint());
    if (!menu) return;
    // The popup call returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPosition().toPoint());
}

void TRRodevuraTextView::leaveEvent(QEvent* event) {
    QTextEdit::leaveEvent(event);
    viewport()->setCursor(Qt::ArrowCursor);
    // No more move events come once the mouse is outside, so the last outline must be cleared
    // here.
    if (resetAllHoverFlag()) viewport()->update();
}

}  // namespace wb::webaids::aids

#include "trrodevuratextview.moc"
