#include "wb/editor/tueditview.h"

#include <algorithm>

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <memory>
#include <QTextBlock>
#include <QTextCursor>
#include <QAbstractTextDocumentLayout>
#include <QTextLayout>
#include <QScrollBar>
#include <utility>

#include "wb/alert.h"
#include "wb/edition.h"
#include "wb/editor/tutextconversion.h"
#include "wb/string_tables.h"
#include "wb/textfilters.h"
#include "wb/tudocument_export.h"
#include "wb/tugrid.h"
#include "wb/tupair.h"

namespace wb::editor {

TUEditView::TUEditView(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Line fragment padding of 2 pt, no inset beyond it.
    document()->setDocumentMargin(2);
    // The text edit reports a moved selection and a moved caret apart, and again at a mouse
    // release without a change: the handler hears of each new range once.
    connect(this, &QTextEdit::selectionChanged, this, &TUEditView::selectionMoved);
    connect(this, &QTextEdit::cursorPositionChanged, this, &TUEditView::selectionMoved);
    // A block's layout drops its shaped glyphs once laid out, and then shapes its whole
    // paragraph again to place the caret and again to draw it: on a long paragraph that is
    // most of a keystroke. The changed blocks keep theirs (told before they are laid out).
    connect(document(), &QTextDocument::contentsChange, this, [this](int from, int removed, int added) {
        const QTextBlock last = document()->findBlock(from + added);
        for (QTextBlock b = document()->findBlock(from); b.isValid(); b = b.next()) {
            if (QTextLayout* layout = b.layout()) layout->setCacheEnabled(true);
            if (b == last) break;
        }
        change_ = Change{from, removed, added};
    });
    // After every change the document's layout asks for the whole text to be drawn again; a
    // key typed in a long paragraph changes a line or two of it. The request is narrowed to
    // the lines that changed (see changedArea) before it goes where the text edit sends it.
    QAbstractTextDocumentLayout* laidOut = document()->documentLayout();
    disconnect(laidOut, &QAbstractTextDocumentLayout::update, nullptr, nullptr);
    connect(laidOut, &QAbstractTextDocumentLayout::update, this, [this](const QRectF& asked) {
        const QRectF area = changedArea(asked);
        rememberLines();
        repaintContents(area);
    });
    // Resized, it draws only what it shows anew (a taller editor keeps its lines in place).
    setAttribute(Qt::WA_StaticContents);
    viewport()->setAttribute(Qt::WA_StaticContents);
}

void TUEditView::repaintContents(const QRectF& area) {
    // As the text edit itself does with the layout's requests: an invalid rectangle is all of
    // it; document coordinates are scrolled into the viewport's.
    if (!area.isValid()) {
        viewport()->update();
        return;
    }
    const QPointF offset(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const QRect r = area.intersected(QRectF(offset, QSizeF(viewport()->size()))).toAlignedRect();
    if (!r.isEmpty()) viewport()->update(r.translated(-offset.toPoint()));
}

QList<TUEditView::LineSpan> TUEditView::linesOf(const QTextBlock& block) const {
    QList<LineSpan> lines;
    const QTextLayout* layout = block.layout();
    if (!layout) return lines;
    const double top = layout->position().y();
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        lines.append({block.position() + line.textStart(), line.textLength(), top + line.y(), line.height()});
    }
    return lines;
}

void TUEditView::rememberLines() {
    const QTextBlock block = textCursor().block();
    document()->documentLayout()->blockBoundingRect(block);  // laid out, if it waits to be
    remembered_ = {block.blockNumber(), document()->blockCount(), linesOf(block)};
}

QRectF TUEditView::changedArea(const QRectF& asked) {
    const std::optional<Change> change = std::exchange(change_, std::nullopt);
    if (!change || !remembered_) return asked;
    // A change within the block whose lines were remembered, the blocks around it as they
    // were; else all that the layout asks for.
    const QTextBlock block = document()->findBlock(change->from);
    if (!block.isValid() || block.blockNumber() != remembered_->block ||
        document()->blockCount() != remembered_->blockCount ||
        !block.contains(change->from + change->added) || remembered_->lines.isEmpty())
        return asked;
    const QList<LineSpan> now = linesOf(block);
    const QList<LineSpan>& before = remembered_->lines;
    if (now.isEmpty() || now.front().y != before.front().y) return asked;
    // The lines that end before the change and are as they were stay, but for the last of
    // them (a change at a line's start may change how the line above ends); so do the lines
    // after the changed text, moved by the change's length, when the block kept its number of
    // lines. What lies between is drawn again; when the block's height changed, all below it
    // too.
    const int shift = change->added - change->removed;
    qsizetype first = 0;
    while (first < now.size() && first < before.size() && now[first] == before[first] &&
           now[first].start + now[first].length < change->from)
        ++first;
    first = std::max<qsizetype>(0, first - 1);
    qsizetype last = now.size() - 1, lastBefore = before.size() - 1;
    while (last > first && lastBefore >= 0 && now.size() == before.size() &&
           now[last].start > change->from + change->added &&
           now[last] == LineSpan{before[lastBefore].start + shift, before[lastBefore].length,
                                 before[lastBefore].y, before[lastBefore].height}) {
        --last;
        --lastBefore;
    }
    const auto bottom = [](const QList<LineSpan>& lines) { return lines.back().y + lines.back().height; };
    const double top = now[first].y;
    if (bottom(now) != bottom(before)) {
        // Taller or shorter: everything below the changed lines moved or was uncovered.
        return QRectF(0, top, 1e9, 1e9);
    }
    return QRectF(0, top, 1e9, now[last].y + now[last].height - top);
}

void TUEditView::setLayoutWidth(double width) {
    layoutWidth_ = width;
    keepLayoutWidth();
}

void TUEditView::keepLayoutWidth() {
    if (layoutWidth_ > 0 && document()->textWidth() != layoutWidth_) document()->setTextWidth(layoutWidth_);
}

// The text edit lays its text out in its own (whole-point) width again when it is resized,
// shown or given another font; the cell's width, a fraction wider or narrower, holds.
void TUEditView::resizeEvent(QResizeEvent* event) {
    QTextEdit::resizeEvent(event);
    keepLayoutWidth();
}

void TUEditView::showEvent(QShowEvent* event) {
    QTextEdit::showEvent(event);
    keepLayoutWidth();
}

void TUEditView::changeEvent(QEvent* event) {
    QTextEdit::changeEvent(event);
    keepLayoutWidth();
}

std::optional<double> TUEditView::laidOutTextHeight(double width) const {
    const QTextDocument& doc = *document();
    if (doc.isEmpty() || doc.textWidth() != width) return std::nullopt;
    QAbstractTextDocumentLayout* laidOut = doc.documentLayout();
    double height = 0;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        laidOut->blockBoundingRect(block);  // lays the block out when it waits to be
        const QTextLayout* layout = block.layout();
        if (!layout || layout->lineCount() == 0) return std::nullopt;
        for (int i = 0; i < layout->lineCount(); ++i) height += layout->lineAt(i).height();
    }
    return height;
}

void TUEditView::selectionMoved() {
    const wb::TextRange now = selectedRange();
    if (now == reportedSelection_) return;
    reportedSelection_ = now;
    if (selectionHandler_ && !quietSelection_) selectionHandler_();
}

void TUEditView::replaceAttributedText(const wb::AttributedText& text) {
    QTextCursor c(document());
    c.beginEditBlock();
    c.select(QTextCursor::Document);
    c.removeSelectedText();
    text.enumerateAttributes([&](const wb::AttributedText::Attributes& attrs, wb::TextRange r) {
        QTextCharFormat format = TUCharFormatFromAttributes(attrs);
        if (!format.hasProperty(QTextFormat::FontFamilies)) format.setFont(document()->defaultFont());
        const QStringList lines = text.text().mid(r.location, r.length).split(QChar(u'\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0) c.insertBlock(QTextBlockFormat(), format);
            c.insertText(lines[i], format);
        }
    });
    c.endEditBlock();
}

wb::TextRange TUEditView::selectedRange() const {
    const QTextCursor c = textCursor();
    return {c.selectionStart(), c.selectionEnd() - c.selectionStart()};
}

void TUEditView::setSelectedRange(const wb::TextRange& range) {
    QTextCursor c = textCursor();
    const int end = document()->characterCount() - 1;
    const int from = int(std::clamp<qsizetype>(range.location, 0, end));
    const int to = int(std::clamp<qsizetype>(range.end(), from, end));
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    setTextCursor(c);
}

wb::AttributedText TUEditView::attributedText() const { return TUDocumentText(*document()); }

void TUEditView::setAttributedText(const wb::AttributedText& text, const QFont& font) {
    setFont(font);
    TUSetDocumentText(*document(), text, font);
}

QString TUEditView::selectorForKey(int key, Qt::KeyboardModifiers modifiers) {
    const Qt::KeyboardModifiers m = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    switch (key) {
    case Qt::Key_Tab: return m == Qt::NoModifier ? QStringLiteral("insertTab:") : QString();
    case Qt::Key_Backtab: return QStringLiteral("insertBacktab:");
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return m == Qt::AltModifier ? QStringLiteral("insertNewlineIgnoringFieldEditor:")
                                    : QStringLiteral("insertNewline:");
    case Qt::Key_Backspace: return m == Qt::NoModifier ? QStringLiteral("deleteBackward:") : QString();
    case Qt::Key_Delete: return m == Qt::NoModifier ? QStringLiteral("deleteForward:") : QString();
    case Qt::Key_Left: return m == Qt::NoModifier ? QStringLiteral("moveLeft:") : QString();
    case Qt::Key_Right: return m == Qt::NoModifier ? QStringLiteral("moveRight:") : QString();
    case Qt::Key_Up:
        if (m == Qt::AltModifier) return QStringLiteral("moveToBeginningOfParagraph:");
        return m == Qt::NoModifier ? QStringLiteral("moveUp:") : QString();
    case Qt::Key_Down:
        if (m == Qt::AltModifier) return QStringLiteral("moveToEndOfParagraph:");
        return m == Qt::NoModifier ? QStringLiteral("moveDown:") : QString();
    case Qt::Key_Home:
        if (m == Qt::ControlModifier) return QStringLiteral("moveToBeginningOfDocument:");
        return m == Qt::NoModifier ? QStringLiteral("moveToBeginningOfParagraph:") : QString();
    case Qt::Key_End:
        if (m == Qt::ControlModifier) return QStringLiteral("moveToEndOfDocument:");
        return m == Qt::NoModifier ? QStringLiteral("moveToEndOfParagraph:") : QString();
    case Qt::Key_A: return m == Qt::ControlModifier ? QStringLiteral("selectAll:") : QString();
    default: return {};
    }
}

bool TUEditView::performEditorCommand(const QString& selector) {
    QTextCursor c = textCursor();
    QTextCursor::MoveOperation op;
    if (selector == QLatin1String("moveLeft:") || selector == QLatin1String("moveBackward:")) op = QTextCursor::Left;
    else if (selector == QLatin1String("moveRight:") || selector == QLatin1String("moveForward:")) op = QTextCursor::Right;
    else if (selector == QLatin1String("moveUp:")) op = QTextCursor::Up;
    else if (selector == QLatin1String("moveDown:")) op = QTextCursor::Down;
    else if (selector == QLatin1String("moveToBeginningOfParagraph:")) op = QTextCursor::StartOfBlock;
    else if (selector == QLatin1String("moveToEndOfParagraph:")) op = QTextCursor::EndOfBlock;
    else if (selector == QLatin1String("deleteBackward:")) {
        c.deletePreviousChar();
        setTextCursor(c);
        return true;
    } else if (selector == QLatin1String("deleteForward:")) {
        c.deleteChar();
        setTextCursor(c);
        return true;
    } else {
        return false;
    }
    if (c.hasSelection() && (op == QTextCursor::Left || op == QTextCursor::Right)) {
        // A selection collapses to its edge, as in any text field.
        const int to = op == QTextCursor::Left ? c.selectionStart() : c.selectionEnd();
        c.setPosition(to);
    } else {
        c.movePosition(op);
    }
    setTextCursor(c);
    return true;
}

void TUEditView::keyPressEvent(QKeyEvent* event) {
    // With nothing left to undo (redo) in the cell, the keys reach the document's history.
    if (commandHandler_) {
        if (event->matches(QKeySequence::Undo) && !document()->isUndoAvailable()) {
            commandHandler_(QStringLiteral("undo:"));
            event->accept();
            return;
        }
        if (event->matches(QKeySequence::Redo) && !document()->isRedoAvailable()) {
            commandHandler_(QStringLiteral("redo:"));
            event->accept();
            return;
        }
    }
    const QString selector = selectorForKey(event->key(), event->modifiers());
    if (!selector.isEmpty()) {
        if (commandHandler_ && commandHandler_(selector)) {
            event->accept();
            return;
        }
        if (selector.startsWith(QLatin1String("insert"))) {
            event->accept();  // never a tab or line break from these keys
            return;
        }
        QTextEdit::keyPressEvent(event);
        return;
    }
    const QString text = event->text();
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (!command && !text.isEmpty() && text.at(0).isPrint()) {
        insertTyped(text);
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void TUEditView::inputMethodEvent(QInputMethodEvent* event) {
    // The composed (marked) text stays the input method's until committed; the committed text
    // goes in by the typing rules.
    const QString commit = event->commitString();
    if (commit.isEmpty()) {
        QTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent rest(event->preeditString(), event->attributes());
    QTextEdit::inputMethodEvent(&rest);
    insertTyped(commit);
}

QString TUCutAtCharBoundary(const QString& s, qsizetype n) {
    if (n <= 0) return {};
    if (n >= s.size()) return s;
    if (s.at(n - 1).isHighSurrogate() && s.at(n).isLowSurrogate()) --n;
    return s.left(n);
}

QString TUFilteredString(const QString& s) {
    return returnAndTabFilter(eightBitsCharFilter(apostropheFilter(dotFilter(s))));
}

void TUEditView::insertTyped(const QString& typed) {
    QString x = typed;
    QTextCursor c = textCursor();
    if (gridX_ == kTUColumnHeadEdit) {
        const qsizetype kept = (document()->characterCount() - 1) - (c.selectionEnd() - c.selectionStart());
        const qsizetype room = std::max<qsizetype>(0, kTUHeadEditLimit - kept);
        if (x.size() > room) {
            x = TUCutAtCharBoundary(x, room);
            const QString error = QStringLiteral("Error");
            wb::Alert alert;
            alert.message =
                wb::localizedString(error, QStringLiteral("Limit of number of characters in %@ area"))
                    .replace(QStringLiteral("%@"), QStringLiteral("%1"))
                    .arg(areaLanguage_);
            alert.informativeText =
                wb::localizedString(error, QStringLiteral("In %@ area, Maximum number of characters "
                                                          "is %d. Over %d characters will be omitted."))
                    .replace(QStringLiteral("%@"), QStringLiteral("%1"))
                    .replace(QStringLiteral("%d"), QStringLiteral("%2"))
                    .arg(areaLanguage_)
                    .arg(kTUHeadEditLimit);
            alert.buttons = {wb::localizedString(QStringLiteral("Localizable"), QStringLiteral("confirm"))};
            wb::showAlert(alert);
        }
    }
    if (x.isEmpty()) return;
    // Next to a phrase the text joins it: the attributes of the character before the insertion
    // point (at the selection's start), without its text colour; otherwise plain.
    QTextCharFormat format;
    format.setFont(document()->defaultFont());
    if ((gridX_ == kTUColumnOriginal || gridX_ == kTUColumnTranslation) && c.selectionStart() > 0) {
        QTextCursor probe(document());
        probe.setPosition(c.selectionStart());
        const QTextCharFormat before = probe.charFormat();  // of the character before
        if (before.hasProperty(QTextFormat::BackgroundBrush)) {
            format = before;
            format.clearForeground();
        }
    }
    c.insertText(x, format);
    setTextCursor(c);
}

QString TUEditView::pastedText(const QString& text) const {
    switch (gridX_) {
    case kTUColumnTranslation:
        return TUFilteredString(text);
    case kTUColumnOriginal:
        return headAndEndSpaceRemoveFilter(wb::Edition::current() == wb::EditionKind::EJ
                                               ? TUFilteredString(text)
                                               : returnAndTabFilter(text));
    default:
        return text;
    }
}

bool TUEditView::canInsertFromMimeData(const QMimeData* source) const {
    return source && (source->hasText() || source->hasFormat(QLatin1String(kTRContentsMimeType)));
}

void TUEditView::insertFromMimeData(const QMimeData* source) {
    // Copied pairs become pairs, whatever the column.
    if (source && source->hasFormat(QLatin1String(kTRContentsMimeType)) && pairsPasteHandler_ &&
        pairsPasteHandler_(*source))
        return;
    // The cleaned text goes in directly; the clipboard itself is never touched.
    if (!source || !source->hasText()) return;
    const bool splits = gridX_ == kTUColumnOriginal || gridX_ == kTUColumnHeadEdit;
    if (splits && pasteHandler_ && pasteHandler_(source->text())) return;
    insertTyped(pastedText(source->text()));
}

TUClickDrag TUStartDragDecision(qsizetype index, bool shift, const wb::TextRange& previous,
                                const QList<wb::TextRange>& correspondence) {
    TUClickDrag d;
    const qsizetype i = std::max<qsizetype>(index, 0);
    for (const wb::TextRange& r : correspondence.mid(0, 6)) {
        if (i >= r.location && i < r.end()) {
            d.chooseYakugo = true;
            d.anchor = {i, 0};
            return d;
        }
    }
    d.dropCorrespondence = !correspondence.isEmpty();
    d.anchor = shift ? TUDragSelection(previous, i) : wb::TextRange{i, 0};
    return d;
}

wb::TextRange TUDragSelection(const wb::TextRange& anchor, qsizetype pointer) {
    const qsizetype p = std::max<qsizetype>(pointer, 0);
    const qsizetype from = std::min(anchor.location, p);
    const qsizetype to = std::max(anchor.end(), p);
    return {from, to - from};
}

void TUEditView::startDrag(const QPoint& pos, Qt::KeyboardModifiers modifiers) {
    const int i = cursorForPosition(pos).position();
    clickedIndex_ = i;
    const TUClickDrag d =
        TUStartDragDecision(i, modifiers & Qt::ShiftModifier, selectedRange(), taiou_);
    if (d.chooseYakugo) {
        setSelectedRange({i, 0});
        if (commandHandler_) commandHandler_(QStringLiteral("doChooseYakugo:"));
        return;
    }
    if (clickHandler_) clickHandler_(i);  // the phrase under the click, in the message line
    if (d.dropCorrespondence && commandHandler_) commandHandler_(QStringLiteral("noTaiou:"));
    dragAnchor_ = d.anchor;
    selecting_ = true;
    setSelectedRange(d.anchor);
}

bool TUEditView::composing() const {
    const QTextLayout* layout = textCursor().block().layout();
    return layout && !layout->preeditAreaText().isEmpty();
}

bool TUEditView::isTripleClick(const QPoint& pos) const {
    return doubleClickClock_.isValid() &&
           !doubleClickClock_.hasExpired(QApplication::doubleClickInterval()) &&
           (pos - doubleClickPoint_).manhattanLength() < QApplication::startDragDistance();
}

void TUEditView::mousePressEvent(QMouseEvent* event) {
    // Other buttons, and clicks while an input method composes, are the text edit's own.
    if (event->button() != Qt::LeftButton || composing()) {
        QTextEdit::mousePressEvent(event);
        return;
    }
    const QPoint pos = event->position().toPoint();
    // Qt reports no triple click: the third press comes as a plain press, soon after the
    // double click and close to it. It chooses the word's translation; without a
    // correspondence it selects the word (not the paragraph) and looks it up.
    if (isTripleClick(pos)) {
        doubleClickClock_.invalidate();
        if (!multiClickCommand(pos, QStringLiteral("doChooseYakugo:"))) {
            QTextCursor c = textCursor();
            c.setPosition(cursorForPosition(pos).position());
            c.select(QTextCursor::WordUnderCursor);
            setTextCursor(c);
            if (commandHandler_) commandHandler_(QStringLiteral("searchKeywordWithSelectedText:"));
        }
        event->accept();
        return;
    }
    doubleClickClock_.invalidate();
    // The text edit would drag selected text away; here a press always starts a selection.
    startDrag(pos, event->modifiers());
    event->accept();
}

void TUEditView::mouseMoveEvent(QMouseEvent* event) {
    if ((event->buttons() & Qt::LeftButton) && dragOutsideHandler_) {
        const bool outside = !viewport()->rect().contains(event->position().toPoint());
        if (outside || draggedOutside_) {
            draggedOutside_ = outside;
            // Outside: the grid selects cells; back inside, the text selection goes on.
            dragOutsideHandler_(event->globalPosition().toPoint(), false);
            if (outside) {
                event->accept();
                return;
            }
        }
    }
    if (selecting_ && (event->buttons() & Qt::LeftButton)) {
        const int p = cursorForPosition(event->position().toPoint()).position();
        const wb::TextRange r = TUDragSelection(dragAnchor_, p);
        // The caret follows the pointer's end of the selection.
        QTextCursor c = textCursor();
        const bool forward = p >= dragAnchor_.location;
        c.setPosition(int(forward ? r.location : r.end()));
        c.setPosition(int(forward ? r.end() : r.location), QTextCursor::KeepAnchor);
        setTextCursor(c);
        event->accept();
        return;
    }
    QTextEdit::mouseMoveEvent(event);
}

void TUEditView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) selecting_ = false;
    if (draggedOutside_ && event->button() == Qt::LeftButton && dragOutsideHandler_) {
        draggedOutside_ = false;
        dragOutsideHandler_(event->globalPosition().toPoint(), true);
        event->accept();
        return;
    }
    QTextEdit::mouseReleaseEvent(event);
}

bool TUEditView::multiClickCommand(const QPoint& pos, const QString& selector) {
    const int i = cursorForPosition(pos).position();
    const int length = document()->characterCount() - 1;
    if (i != 0 && i >= length) {
        // Past the end of the text: the whole text.
        selectAll();
        return true;
    }
    // When a correspondence is shown after the command, the selection covers its ranges.
    clickedIndex_ = i;
    if (!commandHandler_) return false;
    QTextCursor c = textCursor();
    c.setPosition(i);
    setTextCursor(c);
    commandHandler_(selector);
    if (taiou_.isEmpty()) return false;
    qsizetype from = taiou_.first().location, to = taiou_.first().end();
    for (const wb::TextRange& r : taiou_) {
        from = std::min(from, r.location);
        to = std::max(to, r.end());
    }
    // The selection stays on the word the command looked at: it is no move away from the word
    // whose translations the pane lists (a triple click's word list, running modally, has
    // already filled the pane by now).
    quietSelection_ = true;
    setSelectedRange({from, to - from});
    quietSelection_ = false;
    return true;
}

void TUEditView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || composing()) {
        QTextEdit::mouseDoubleClickEvent(event);
        return;
    }
    // The double click's selection stands while the button is held: the press before it
    // started no drag.
    selecting_ = false;
    doubleClickPoint_ = event->position().toPoint();
    doubleClickClock_.start();
    // A double click asks for the word's correspondence; without one the click selects the
    // word and the dictionary looks it up.
    if (multiClickCommand(doubleClickPoint_, QStringLiteral("yakugoTaiou:"))) {
        event->accept();
        return;
    }
    QTextEdit::mouseDoubleClickEvent(event);
    if (commandHandler_) commandHandler_(QStringLiteral("searchKeywordWithSelectedText:"));
}

void TUEditView::setTaiou(const QList<wb::TextRange>& ranges) {
    taiou_ = ranges.mid(0, 6);
    QList<QTextEdit::ExtraSelection> marks;
    const int end = document()->characterCount() - 1;
    for (const wb::TextRange& r : taiou_) {
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(document());
        mark.cursor.setPosition(int(std::clamp<qsizetype>(r.location, 0, end)));
        mark.cursor.setPosition(int(std::clamp<qsizetype>(r.end(), 0, end)), QTextCursor::KeepAnchor);
        mark.format.setFontUnderline(true);
        mark.format.setUnderlineStyle(QTextCharFormat::SingleUnderline);
        marks << mark;
    }
    setExtraSelections(marks);
}

void TUEditView::resetTaiou() {
    taiou_.clear();
    setExtraSelections({});
}

bool TUEditView::isTaiouRange(qsizetype index) const {
    return std::any_of(taiou_.begin(), taiou_.end(), [&](const wb::TextRange& r) { return r.contains(index); });
}

wb::TextRange TUEditView::taiouAtIndex(int i) const {
    if (i < 0 || i > 5 || i >= taiou_.size()) return {0x7FFFFFFF, 0};
    return taiou_[i];
}

QPoint TUEditView::pointForCharIndex(int index) const {
    QTextCursor c(document());
    c.setPosition(std::clamp(index, 0, document()->characterCount() - 1));
    return cursorRect(c).bottomLeft();
}

bool TUEditView::isTopPosition() const {
    const QTextCursor c = textCursor();
    return !c.hasSelection() && c.position() == 0;
}

bool TUEditView::isLastPosition() const {
    const QTextCursor c = textCursor();
    return !c.hasSelection() && c.position() == document()->characterCount() - 1;
}

namespace {
// The lines of a block as the editor breaks them, laid out here (a hidden editor lays out
// lazily, and these queries must not depend on it).
std::unique_ptr<QTextLayout> layoutOf(const QTextEdit& edit, const QTextBlock& block) {
    auto layout = std::make_unique<QTextLayout>(block.text(), edit.document()->defaultFont());
    QTextOption option;
    option.setWrapMode(edit.wordWrapMode());
    layout->setTextOption(option);
    const double width = edit.document()->textWidth() > 0
                             ? edit.document()->textWidth() - 2 * edit.document()->documentMargin()
                             : 1e6;
    layout->beginLayout();
    double y = 0;
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(std::max(1.0, width));
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout->endLayout();
    return layout;
}

// Whether the caret is on the first (or last) line of its block, and its x there.
bool caretOnEdgeLine(const QTextEdit& edit, bool last, double* x) {
    const QTextCursor c = edit.textCursor();
    const auto layout = layoutOf(edit, c.block());
    const int rel = c.position() - c.block().position();
    const QTextLine line = layout->lineForTextPosition(rel);
    if (x) *x = line.isValid() ? line.cursorToX(rel) : 0;
    if (!line.isValid()) return true;
    return last ? line.lineNumber() == layout->lineCount() - 1 : line.lineNumber() == 0;
}

int indexOnLine(const QTextEdit& edit, const QTextBlock& block, bool last, double x) {
    const auto layout = layoutOf(edit, block);
    if (layout->lineCount() == 0) return block.position();
    const QTextLine line = layout->lineAt(last ? layout->lineCount() - 1 : 0);
    return block.position() + line.xToCursor(x);
}
}  // namespace

bool TUEditView::isTopLine(double* x) const {
    const bool edge = caretOnEdgeLine(*this, false, x);
    return edge && textCursor().block() == document()->firstBlock();
}

bool TUEditView::isLastLine(double* x) const {
    const bool edge = caretOnEdgeLine(*this, true, x);
    return edge && textCursor().block() == document()->lastBlock();
}

int TUEditView::firstLineIndex(double x) const {
    return indexOnLine(*this, document()->firstBlock(), false, x);
}

int TUEditView::lastLineIndex(double x) const {
    return indexOnLine(*this, document()->lastBlock(), true, x);
}

}  // namespace wb::editor
