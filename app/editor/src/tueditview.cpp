#include "wb/editor/tueditview.h"

#include <QTextCursor>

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

}  // namespace wb::editor
