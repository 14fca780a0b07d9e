/*
 * Connects the unknown-word walker, TUPairViewUnknown, to the pair grid: the bridge hands itself
 * to the walker and answers its questions from con_ and the grid view. Calls that change the grid
 * do nothing while there is no view. The rest is the controller's side, where one process-wide
 * factory supplies the word search and the bridge is built on first request. The factory has to be
 * set before a bridge can exist.
 */
#include "wb/editor/tupairview_unknown.h"

#include <QTextCursor>

#include "wb/editor/tueditview.h"
#include "wb/editor/tupaircon.h"
#include "wb/editor/tupaircon_window.h"

namespace wb::editor {

TUPairViewUnknownBridge::TUPairViewUnknownBridge(TUPairCon& controller,
                                                 TUPairViewUnknown::Search search)
    : con_(controller), walker_(std::make_unique<TUPairViewUnknown>(*this, std::move(search))) {}

TUPairViewUnknownBridge::~TUPairViewUnknownBridge() = default;

void TUPairViewUnknownBridge::showUnknownPanel() {
    if (!con_.gridView() || !con_.gridView()->checkStatusUnknown()) return;
    walker_->showUnknownPanel();
}

// -1 stands for no row: there is no view, no open editor, or the edit is outside the original
// column.
int TUPairViewUnknownBridge::editedOriginalRow() const {
    const wb::editor::TUPairView* view = con_.gridView();
    if (!view || !view->editor() || view->editGrid().x != kTUColumnOriginal) return -1;
    return view->editGrid().y;
}

int TUPairViewUnknownBridge::displayedPairCount() const { return con_.countPairs(); }

QString TUPairViewUnknownBridge::originalOfDisplayedPair(int row) const {
    // The row under edit is read from the open editor, so the walker sees the text as typed at
    // this moment and not what the pair holds.
    if (row == editedOriginalRow()) return con_.gridView()->editor()->toPlainText();
    const TUPair* pair = con_.pairAtRow(row);
    return pair ? pair->origString() : QString();
}

TUTextRange TUPairViewUnknownBridge::editorSelection() const {
    const wb::TextRange r = con_.gridView() ? con_.gridView()->selectedRange() : wb::TextRange{};
    return {r.location, r.length};
}

void TUPairViewUnknownBridge::setEditorSelection(TUTextRange range) {
    if (con_.gridView()) con_.gridView()->setSelectedRange({range.location, range.length});
}

void TUPairViewUnknownBridge::replaceEditorSelection(const QString& text) {
    TUEditView* editor = con_.gridView() ? con_.gridView()->editor() : nullptr;
    if (!editor) return;
    QTextCursor c = editor->textCursor();
    // insertText replaces the cursor's selection; with nothing selected it inserts at the caret.
    c.insertText(text);  // the editor's usual change handling follows
    // textCursor() returned a copy, so the moved caret has to be handed back to the editor.
    editor->setTextCursor(c);
}

void TUPairViewUnknownBridge::endEditing() {
    if (con_.gridView()) con_.gridView()->endEditing();
}

void TUPairViewUnknownBridge::startEditingOriginal(int row) {
    if (con_.gridView()) con_.gridView()->startEditing(TUMakeGrid(kTUColumnOriginal, row), nullptr);
}

void TUPairViewUnknownBridge::resetPairSelection() {
    if (con_.gridView()) con_.gridView()->resetPairSelection();
}

void TUPairViewUnknownBridge::setNeedsDisplay() { con_.display(); }

void TUPairViewUnknownBridge::setMessage(const QString& message) { con_.message(message); }

// The panel's Register asks for the word the editor selects, as the window's command does.
void TUPairViewUnknownBridge::doRegister(QObject*) { con_.windowPart().doRegister(); }

QWidget* TUPairViewUnknownBridge::window() const { return con_.pairWin(); }

// ---- TUPairCon's side ----

namespace {
TUPairCon::UnknownWordSearchFactory& unknownSearchFactory() {
    static TUPairCon::UnknownWordSearchFactory factory;
    return factory;
}
}  // namespace

void TUPairCon::setUnknownWordSearchFactory(UnknownWordSearchFactory factory) {
    // A bridge that is already built keeps its own search; the new factory serves later requests.
    unknownSearchFactory() = std::move(factory);
}

TUPairViewUnknownBridge* TUPairCon::unknownWords() const {
    // When there is no factory, or it returns an empty search, nothing is stored, so the next call
    // tries again. Once built, the same bridge is returned.
    if (!unknownWords_ && unknownSearchFactory()) {
        if (TUPairViewUnknown::Search search = unknownSearchFactory()(*document_))
            unknownWords_ = std::make_unique<TUPairViewUnknownBridge>(const_cast<TUPairCon&>(*this),
                                                                      std::move(search));
    }
    return unknownWords_.get();
}

TUPairCon::UnknownWordSearch TUPairCon::unknownWordSearch() const {
    return unknownSearchFactory() ? unknownSearchFactory()(*document_) : UnknownWordSearch();
}

bool TUPairCon::validateShowUnknownPanel() const {
    const TUPairView* view = gridView();
    // unknownWords() stands last because it may build the bridge, which is pointless when the view
    // is missing or refuses the command.
    return view && view->validateMenuItem(QStringLiteral("showUnknownPanel:")) && unknownWords();
}

}  // namespace wb::editor
