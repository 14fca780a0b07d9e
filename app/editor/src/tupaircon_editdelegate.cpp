// TUPairCon as the delegate of the in-place editor: the locks a change gives its pair, and the
// keys that move between cells and split or join pairs.
#include <QTextCursor>

#include "wb/alert.h"
#include "wb/editor/tueditview.h"
#include "wb/editor/tupaircon.h"
#include "wb/string_tables.h"
#include "wb/tudocument.h"

namespace wb::editor {

namespace {
// Status bits 8 to 12 tell how a translation was made; a typed translation has none.
constexpr uint16_t kTUKeepBesidesOrigin = 0xE0FF;
}  // namespace

// Runs for every change, not just the first of an edit. The column and the document's language
// settings decide which lock the pair gets; a row without a pair is left alone.
void TUPairCon::prepareBeginEditing(const TUGrid& grid) {
    TUPair* pair = getPair(grid.y);
    if (!pair) return;
    const bool multi = document_->useMultiLang();
    // A typed translation gets lock type 1 and loses the record of how it was made. The mask
    // clears only bits 8 to 12, so a status of 0x2503 becomes 0x2003 and the other bits survive.
    auto typedTranslation = [&] {
        pair->setLockWithType(1);
        pair->setStatus(pair->status() & kTUKeepBesidesOrigin);
        pair->clearTranAttribute();
    };
    switch (grid.x) {
    case kTUColumnOriginal:
        if (document_->useHeadEditArea()) pair->setLockWithType(2);
        break;
    case kTUColumnTranslation:
        // With a tail area in a multi-language document, the tail column holds the typed
        // translation. An edit in the translation column then gives lock type 2 and keeps the
        // origin bits and attributes.
        if (document_->useTailEditArea() && multi) {
            pair->setLockWithType(2);
        } else {
            typedTranslation();
        }
        break;
    case kTUColumnTailEdit:
        if (multi) typedTranslation();
        break;
    default:
        break;
    }
    // A change drops the word correspondence and the show-all state.
    wordChoice().dropCorrespondence();
}

// Clearing the history and counting the change happen once per edit; the lock and the translated
// flag are renewed at each change. Edits in the head and tail columns leave the translated flag as
// it is.
void TUPairCon::pairViewCellWillChange(wb::editor::TUPairView&, const TUGrid& grid, bool first) {
    // The first change of an edit starts its history afresh: the edit becomes one step.
    if (first) {
        document_->undoManager().clear();
        // The document has changes from the first keystroke on.
        document_->updateChangeCount(wb::DocumentBase::ChangeType::Done);
    }
    prepareBeginEditing(grid);
    if (TUPair* pair = getPair(grid.y);
        pair && (grid.x == kTUColumnOriginal || grid.x == kTUColumnTranslation)) {
        pair->setTranslated(false);
    }
}

// True means the command is dealt with and the editor must not act on it; false lets the editor
// carry out its own behaviour, such as moving the caret within the text. Word choice is asked
// before the keys below, so it can claim any of them.
bool TUPairCon::textViewDoCommandBySelector(wb::editor::TUPairView& view, const QString& selector) {
    if (isLoop()) return true;  // translation run: the grid's keys wait for its end
    const bool editing = view.editor() != nullptr;
    // Word correspondence and choice.
    if (bool answer = false; wordChoice().performEditorCommand(view, selector, &answer)) return answer;
    if (selector == QLatin1String("insertTab:")) return insertTab();
    if (selector == QLatin1String("insertBacktab:")) return insertBacktab();
    if (selector == QLatin1String("insertNewline:")) return insertNewline();
    if (selector == QLatin1String("insertNewlineIgnoringFieldEditor:")) return true;
    if (selector == QLatin1String("deleteBackward:")) return deleteBackward();
    if (selector == QLatin1String("deleteForward:")) return deleteForward();
    if (selector == QLatin1String("moveLeft:") || selector == QLatin1String("moveBackward:"))
        return moveLeft(false);
    // Differs from moveLeft: only when the caret is already at the start of the cell: it then
    // lands at the start of the cell above instead of its end.
    if (selector == QLatin1String("moveToBeginningOfParagraph:")) return moveLeft(true);
    if (selector == QLatin1String("moveRight:") || selector == QLatin1String("moveForward:"))
        return moveRight();
    if (selector == QLatin1String("moveToEndOfParagraph:")) return moveToEndOfParagraph();
    if (selector == QLatin1String("moveUp:")) return moveUp();
    if (selector == QLatin1String("moveDown:")) return moveDown();
    if (selector == QLatin1String("moveToBeginningOfDocument:")) {
        jumpTo(TUMakeGrid(kTUColumnOriginal, 0), 0, false);
        return true;
    }
    if (selector == QLatin1String("moveToEndOfDocument:")) {
        jumpTo(TUMakeGrid(kTUColumnTranslation, countPairs() - 1), -1, false);
        return true;
    }
    if (selector == QLatin1String("selectAll:")) {
        view.selectAll();
        return true;
    }
    if (selector == QLatin1String("undo:") || selector == QLatin1String("redo:")) {
        // A key can arrive without the menu having checked the command, so it is validated here.
        // The answer is true even when nothing can be undone, which keeps the editor from handling
        // the key itself.
        if (validateMenuItem(selector, 0)) performMenuItem(selector, 0);
        return true;
    }
    Q_UNUSED(editing);
    return false;
}

void TUPairCon::jumpTo(const TUGrid& grid, int position, bool flushGrid) {
    const TUPair* pair = pairAtRow(grid.y);
    if (!pair) return;
    const std::optional<QString> text = pair->stringOfGridX(grid.x);
    // A negative position stands for the end of the text: in a cell of 12 characters -1 becomes
    // 12, and in a cell without text it becomes 0.
    const qsizetype at = position < 0 ? (text ? text->size() : 0) : position;
    jumpTo(grid, wb::TextRange{at, 0}, flushGrid);
}

// Tab circles within the row and never changes rows. With head and tail areas the order is head,
// original, translation, tail and back to head; without them it alternates between original and
// translation.
bool TUPairCon::insertTab() {
    wb::editor::TUPairView* view = gridView();
    if (!view || !view->editor()) return true;
    const TUGrid g = view->editGrid();
    const int first = useHeadEditArea() ? kTUColumnHeadEdit : kTUColumnOriginal;
    int next = first;
    if (g.x == kTUColumnHeadEdit) next = kTUColumnOriginal;
    else if (g.x == kTUColumnOriginal) next = kTUColumnTranslation;
    else if (g.x == kTUColumnTranslation && useTailEditArea()) next = kTUColumnTailEdit;
    view->endEditing();
    view->startEditing(TUMakeGrid(next, g.y), nullptr);
    return true;
}

// Does not step back a cell: it ends the edit and selects all text columns of the row.
bool TUPairCon::insertBacktab() {
    wb::editor::TUPairView* view = gridView();
    if (!view || !view->editor()) return true;
    // The row of the edited cell, taken before editing ends.
    const int row = view->editGrid().y;
    // Original and translation are always there; the head and tail areas add one each, so the
    // width is 2 to 4.
    const int width = 2 + (useHeadEditArea() ? 1 : 0) + (useTailEditArea() ? 1 : 0);
    view->endEditing();
    view->setPairSelection(TUMakeGRect(view->geometry().firstTextColumn(), row, width, 1));
    return true;
}

bool TUPairCon::insertNewline() {
    wb::editor::TUPairView* view = gridView();
    if (!view) return true;
    view->resetTaiou();
    if (!view->editor()) {
        deleteSelection();
        return true;
    }
    // A split adds a pair, so there is no room left once the count equals the limit.
    if (countPairs() >= kTUMaxSentenceCount) {
        wb::Alert alert;
        // QString::arg fills only numbered markers, so the %d of the string table is turned into
        // %1 first.
        alert.informativeText =
            QString(wb::localizedString(QStringLiteral("Error"),
                                        QStringLiteral("You can't edit %d over sentense.")))
                .replace(QStringLiteral("%d"), QStringLiteral("%1"))
                .arg(kTUMaxSentenceCount);
        wb::showAlert(alert);
        return true;
    }
    separateTaiyaku(view->editGrid(), view->selectedRange());
    return true;
}

bool TUPairCon::deleteBackward() {
    wb::editor::TUPairView* view = gridView();
    if (!view) return true;
    view->resetTaiou();
    if (!view->editor()) {
        deleteSelection();
        return true;
    }
    const TUGrid g = view->editGrid();
    if (view->editor()->isTopPosition()) {
        // concatTaiyaku takes the upper row of the two to join: at the start of row 5 it gets 4,
        // the same call deleteForward() makes at the end of row 4.
        if (g.y > 0) concatTaiyaku(TUMakeGrid(g.x, g.y - 1));
        return true;  // at the start of row 0 nothing is deleted or joined
    }
    return false;
}

bool TUPairCon::deleteForward() {
    wb::editor::TUPairView* view = gridView();
    if (!view) return true;
    view->resetTaiou();
    if (!view->editor()) {
        deleteSelection();
        return true;
    }
    const TUGrid g = view->editGrid();
    if (view->editor()->isLastPosition()) {
        // The last row has no pair below to join, yet the key is still answered as handled.
        if (g.y < countPairs() - 1) concatTaiyaku(g);
        return true;
    }
    return false;
}

bool TUPairCon::moveLeft(bool toStart) {
    wb::editor::TUPairView* view = gridView();
    if (!view) return true;
    if (!view->editor()) {
        jumpToBeginningOfSelection();
        return true;
    }
    const TUGrid g = view->editGrid();
    // Inside the text, or at the very start of row 0, the editor gets the key. Otherwise the caret
    // crosses to the same column one row up.
    if (view->editor()->isTopPosition() && g.y > 0) {
        jumpTo(TUMakeGrid(g.x, g.y - 1), toStart ? 0 : -1, false);
        return true;
    }
    return false;
}

bool TUPairCon::moveRight() {
    wb::editor::TUPairView* view = gridView();
    if (!view) return true;
    if (!view->editor()) {
        jumpToEndOfSelection();
        return true;
    }
    const TUGrid g = view->editGrid();
    if (view->editor()->isLastPosition() && g.y < countPairs() - 1) {
        jumpTo(TUMakeGrid(g.x, g.y + 1), 0, false);
        return true;
    }
    return false;
}

// Acts only when the caret is already at the end of the cell, and then goes to the end of the next
// row's cell, so repeated use steps from end to end.
bool TUPairCon::moveToEndOfParagraph() {
    wb::editor::TUPairView* view = gridView();
    if (!view || !view->editor()) return true;
    const TUGrid g = view->editGrid();
    if (view->editor()->isLastPosition() && g.y < countPairs() - 1) {
        jumpTo(TUMakeGrid(g.x, g.y + 1), -1, false);
        return true;
    }
    return false;
}

bool TUPairCon::moveUp() {
    wb::editor::TUPairView* view = gridView();
    if (!view) return true;
    if (!view->editor()) {
        jumpToBeginningOfSelection();
        return true;
    }
    const TUGrid g = view->editGrid();
    double x = 0;
    // isTopLine also hands back the caret's horizontal position in x, which is needed to keep the
    // caret in line in the cell above.
    if (g.y > 0 && view->editor()->isTopLine(&x)) {
        jumpTo(TUMakeGrid(g.x, g.y - 1), 0, false);
        // The jump lands at position 0 first, because the matching index can be found only in the
        // new cell's editor. That editor is fetched again and tested, since the jump may not have
        // opened one.
        if (view->editor()) view->setSelectedRange({view->editor()->lastLineIndex(x), 0});
        return true;
    }
    return false;
}

bool TUPairCon::moveDown() {
    wb::editor::TUPairView* view = gridView();
    if (!view) return true;
    if (!view->editor()) {
        jumpToEndOfSelection();
        return true;
    }
    const TUGrid g = view->editGrid();
    double x = 0;
    // Mirror of moveUp(): from the last line of a cell the caret enters the first line of the cell
    // below at the same x. In the last row the editor keeps the key.
    if (g.y < countPairs() - 1 && view->editor()->isLastLine(&x)) {
        jumpTo(TUMakeGrid(g.x, g.y + 1), 0, false);
        if (view->editor()) view->setSelectedRange({view->editor()->firstLineIndex(x), 0});
        return true;
    }
    return false;
}

void TUPairCon::jumpToBeginningOfSelection() {
    wb::editor::TUPairView* view = gridView();
    if (!view || !view->isAnySelected()) return;
    jumpTo(view->pairSelection().loc, 0, false);
}

void TUPairCon::jumpToEndOfSelection() {
    wb::editor::TUPairView* view = gridView();
    if (!view || !view->isAnySelected()) return;
    const TUIRect s = view->pairSelection();
    // The last cell is start plus size minus one: a selection at column 1, row 4, 2 wide and 3
    // high ends at column 2, row 6. The caret goes to the end of that cell's text.
    jumpTo(TUMakeGrid(s.loc.x + s.sz.w - 1, s.loc.y + s.sz.h - 1), -1, false);
}

}  // namespace wb::editor
