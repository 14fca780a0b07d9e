#pragma once
// TUEditView: the in-place editor of one cell, a QTextEdit over a QTextDocument made from the
// cell's attributed text (tutextconversion.h). It knows its column and hands keys that are
// commands to its owner.
//
// Thread safety: main thread only.

#include <QTextEdit>
#include <functional>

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

    // Keys that are commands go, by selector, to this handler first; when it answers true the
    // key is done, else the editor handles it (Tab, Return and Alt+Return never reach the
    // text: a cell holds no tab or line break typed by these keys).
    void setCommandHandler(std::function<bool(const QString&)> handler) {
        commandHandler_ = std::move(handler);
    }
    // The selector bound to a key press, or empty (the key-binding table).
    static QString selectorForKey(int key, Qt::KeyboardModifiers modifiers);
    // Performs a selector the editor knows (moves, deletes); false when it knows none.
    bool performEditorCommand(const QString& selector);

    // ---- Position queries ----
    // The caret at the very start / end of the text, with no selection.
    bool isTopPosition() const;
    bool isLastPosition() const;
    // The caret on the first / last line; *x gets its horizontal position.
    bool isTopLine(double* x) const;
    bool isLastLine(double* x) const;
    // The character index nearest to x on the first / last line.
    int firstLineIndex(double x) const;
    int lastLineIndex(double x) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int gridX_ = 0;
    std::function<bool(const QString&)> commandHandler_;
};

}  // namespace wb::editor
