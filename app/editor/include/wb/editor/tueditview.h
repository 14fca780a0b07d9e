#pragma once
// TUEditView: the in-place editor of one cell, a QTextEdit over a QTextDocument made from the
// cell's attributed text (tutextconversion.h). It knows its column and hands keys that are
// commands to its owner.
//
// Thread safety: main thread only.

#include <QTextEdit>

#include "wb/attributed_text.h"

namespace wb::editor {

class TUEditView : public QTextEdit {
    Q_OBJECT

public:
    explicit TUEditView(QWidget* parent = nullptr);

    void setGridX(int column) { gridX_ = column; }
    int gridX() const { return gridX_; }

    // The editor's selection as a range of UTF-16 units.
    wb::TextRange selectedRange() const;
    void setSelectedRange(const wb::TextRange& range);
    // The whole text with its attributes / replaces it (not undoable).
    wb::AttributedText attributedText() const;
    void setAttributedText(const wb::AttributedText& text, const QFont& font);

private:
    int gridX_ = 0;
};

}  // namespace wb::editor
