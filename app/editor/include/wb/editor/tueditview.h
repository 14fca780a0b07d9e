#pragma once
// TUEditView: the in-place editor of one cell, a QTextEdit over a QTextDocument made from the
// cell's attributed text (tutextconversion.h). It knows its column and hands keys that are
// commands to its owner.
//
// Thread safety: main thread only.

#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextEdit>
#include <functional>
#include <optional>

#include "wb/attributed_text.h"

namespace wb::editor {

// The first n UTF-16 units of s, one fewer when the n-th would split a surrogate pair.
QString TUCutAtCharBoundary(const QString& s, qsizetype n);
// The pasted text of a translation: dot, apostrophe, 8-bit and line-break filters.
QString TUFilteredString(const QString& s);

// What a single click at a character index starts. A click in a shown word correspondence
// asks for the word's translations and does nothing else; any other click drops a shown
// correspondence and starts a selection, which a drag then widens (with Shift the selection
// grows from the one there was). Selected text is never dragged away: a press on it starts a
// new selection, as everywhere else in the cell.
struct TUClickDrag {
    bool chooseYakugo = false;        // send `doChooseYakugo:` with the caret at the click
    bool dropCorrespondence = false;  // send `noTaiou:`
    wb::TextRange anchor;             // the selection at the press
};
TUClickDrag TUStartDragDecision(qsizetype index, bool shift, const wb::TextRange& previous,
                                const QList<wb::TextRange>& correspondence);
// The selection while the pointer lies over character `pointer`: the anchor widened to it.
wb::TextRange TUDragSelection(const wb::TextRange& anchor, qsizetype pointer);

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
    // Replaces the text with `text` as one undoable edit of the editor (the cell follows, as
    // with typing).
    void replaceAttributedText(const wb::AttributedText& text);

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

    // A drag that began in the editor and runs outside it: the handler gets the pointer in
    // global coordinates, and `released` at the mouse-up outside.
    void setDragOutsideHandler(std::function<void(QPoint, bool)> handler) {
        dragOutsideHandler_ = std::move(handler);
    }

    // Plain text pasted into the original or head edit goes to this handler first; true: it
    // took the text (as new pairs, or as text it inserted itself), false: pastedText goes in
    // here.
    void setPasteHandler(std::function<bool(const QString&)> handler) {
        pasteHandler_ = std::move(handler);
    }

    // A single click in the text: the handler gets the character index under it (after the
    // caret moved there).
    void setClickHandler(std::function<void(int)> handler) { clickHandler_ = std::move(handler); }

    // The selection or the caret moved (to another range than the one last reported).
    void setSelectionHandler(std::function<void()> handler) { selectionHandler_ = std::move(handler); }

    // Pair clipboard: data of our own pasteboard type, pasted in any column, goes to this
    // handler first; true: it took the data (as new pairs).
    void setPairsPasteHandler(std::function<bool(const QMimeData&)> handler) {
        pairsPasteHandler_ = std::move(handler);
    }

    // ---- Layout ----
    // The width the text is laid out in (as a cell's container: its lines this wide less the
    // 2-pt padding on each side), kept whatever width the editor itself is given; 0: the
    // editor's own width. Given the cell's, the editor breaks lines as the grid draws and
    // measures that cell.
    void setLayoutWidth(double width);
    // The height of the text's lines as the editor lays them out in `width`: nothing when it
    // lays them out in another width or holds no text.
    std::optional<double> laidOutTextHeight(double width) const;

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

    // ---- Typing and pasting ----
    // Inserts typed (or committed) text at the selection: next to a phrase in the original or
    // translation it takes the phrase's attributes (not its colour of text); in the head edit
    // column only what fits the 3,000-character limit goes in (cut at a character boundary,
    // with the limit alert).
    void insertTyped(const QString& text);
    // The language named in the limit alert ("%@ area").
    void setAreaLanguage(const QString& language) { areaLanguage_ = language; }
    // The clipboard's text as it goes into this cell: the translation filtered, the original
    // filtered to one line without surrounding spaces, the head and tail edits as they are.
    QString pastedText(const QString& text) const;

    // ---- Word correspondence ----
    // Underlines the ranges (at most 6) as a display overlay: the text itself is not changed.
    void setTaiou(const QList<wb::TextRange>& ranges);
    void resetTaiou();
    QList<wb::TextRange> taiouRanges() const { return taiou_; }
    // Whether the index lies in a range (start included, end excluded).
    bool isTaiouRange(qsizetype index) const;
    // The i-th range; {0x7FFFFFFF, 0} past the last.
    wb::TextRange taiouAtIndex(int i) const;
    // The index of the last click, or `fallback` when there was none.
    int clickedIndex(int fallback) const { return clickedIndex_ >= 0 ? clickedIndex_ : fallback; }
    // The point below the character at the index, in viewport coordinates.
    QPoint pointForCharIndex(int index) const;

    // A single left click at a point of the viewport: the word correspondence's choice or a
    // selection the following moves widen (TUStartDragDecision), until the button is released.
    void startDrag(const QPoint& pos, Qt::KeyboardModifiers modifiers);
    // Whether a click-and-drag selection is being tracked.
    bool isSelecting() const { return selecting_; }
    // A press within the double-click interval of a double click, close to it: the third
    // click of a triple click.
    bool isTripleClick(const QPoint& pos) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // A double or triple click at a point of the viewport: asks for the selector at the
    // character there; true when that is all (the whole text selected past its end, or the
    // correspondence found and selected), false when the click selects the word.
    bool multiClickCommand(const QPoint& pos, const QString& selector);
    bool composing() const;
    void selectionMoved();
    void keepLayoutWidth();

    // A line of a block as laid out: its characters (from the document's start) and where it
    // lies in the document.
    struct LineSpan {
        int start = 0;
        int length = 0;
        double y = 0;
        double height = 0;
        friend bool operator==(const LineSpan&, const LineSpan&) = default;
    };
    QList<LineSpan> linesOf(const QTextBlock& block) const;
    // Keeps the lines of the caret's block, to tell which of them the next change changes.
    void rememberLines();
    // What the layout's request to draw `asked` again after a change comes to: the lines of
    // the changed block that changed (and below them when its height changed), else `asked`.
    QRectF changedArea(const QRectF& asked);
    // Draws again the part of the document (its coordinates) that shows.
    void repaintContents(const QRectF& area);

    int gridX_ = 0;
    double layoutWidth_ = 0;
    // The last change of the text, until the layout has laid it out.
    struct Change {
        int from = 0;
        int removed = 0;
        int added = 0;
    };
    std::optional<Change> change_;
    struct RememberedLines {
        int block = -1;
        int blockCount = 0;
        QList<LineSpan> lines;
    };
    std::optional<RememberedLines> remembered_;
    std::function<bool(const QString&)> commandHandler_;
    QString areaLanguage_;
    std::function<void(QPoint, bool)> dragOutsideHandler_;
    std::function<bool(const QString&)> pasteHandler_;
    std::function<void(int)> clickHandler_;
    std::function<void()> selectionHandler_;
    wb::TextRange reportedSelection_;
    bool quietSelection_ = false;  // a move the handler does not hear of
    bool draggedOutside_ = false;
    // Click-and-drag selection.
    bool selecting_ = false;
    wb::TextRange dragAnchor_;
    // Triple click: when and where the last double click was.
    QElapsedTimer doubleClickClock_;
    QPoint doubleClickPoint_;
    // Pair clipboard.
    std::function<bool(const QMimeData&)> pairsPasteHandler_;
    QList<wb::TextRange> taiou_;
    int clickedIndex_ = -1;
};

}  // namespace wb::editor
