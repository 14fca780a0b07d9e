#include "wb/editor/tueditview.h"

#include <QKeyEvent>
#include <memory>
#include <QTextBlock>
#include <QTextCursor>
#include <QAbstractTextDocumentLayout>
#include <QTextLayout>

#include "wb/editor/tutextconversion.h"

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
    }
    QTextEdit::keyPressEvent(event);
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
