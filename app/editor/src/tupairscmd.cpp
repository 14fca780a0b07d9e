/*
 * Undoable edits of a document's pair list: inserting, deleting, joining and splitting pairs. The
 * constructors of the four concrete commands work out in advance which pairs leave (src) and which
 * replace them (trg), with a range and a grid for each side. TUPairsCmd swaps the two lists in
 * doIt and swaps them back in undoIt; the subclasses override these mainly to place the cursor or
 * selection. Ranges count actual indices in the pair list, ignored pairs included, while grids
 * count rows, so actualIndexOfRow has to translate between them.
 */
#include "wb/editor/tupairscmd.h"

#include <QTextCursor>

#include "wb/edition.h"
#include "wb/editor/tueditview.h"
#include "wb/string_tables.h"

namespace wb::editor {

namespace {

bool isEJ() { return wb::Edition::current() == wb::EditionKind::EJ; }

std::shared_ptr<TUPair> emptyPair() {
    return std::make_shared<TUPair>(TUPair::pairWithStrings(QString(), QString(), QString(), QString()));
}

// Looks at all four texts, whether or not the document uses the head and tail areas; TUInsertCmd
// makes its own test that leaves unused areas out.
bool entirelyEmpty(const TUPair& p) {
    return p.origString().isEmpty() && p.tranString().isEmpty() && p.stringHeadEdit().isEmpty() &&
           p.stringTailEdit().isEmpty();
}

// first + (separator) + second; the separator when asked, the first is not empty and does not
// already end with a space.
wb::AttributedText joined(const wb::AttributedText& first, const wb::AttributedText& second,
                          bool separator) {
    wb::AttributedText out = first;
    // TUConcatenateCmd repeats this condition to compute the cursor position, so the two must
    // change together.
    if (separator && !first.isEmpty() && !first.text().endsWith(QChar(u' '))) out.append(QStringLiteral(" "));
    out.append(second);
    return out;
}

// Suppresses the grid's cell-undo collapse while a command runs inside the undo stack.
class CellUndoSuppressed {
public:
    explicit CellUndoSuppressed(wb::editor::TUPairView* view) : view_(view) {
        if (view_) view_->setCellUndoSuppressed(true);
    }
    // Sets the flag to false rather than to its earlier value, so two of these must not be nested
    // on one view: the inner one would end the suppression for the outer.
    ~CellUndoSuppressed() {
        if (view_) view_->setCellUndoSuppressed(false);
    }

private:
    wb::editor::TUPairView* view_;
};

}  // namespace

// The copy gets a sentence of its own, so a command can empty or cut the copy while the original
// pair stays unchanged in srcPairs_ for undo.
std::shared_ptr<TUPair> TUClonePair(const TUPair& pair) {
    auto copy = std::make_shared<TUPair>(pair.originalString(), pair.translatedString(),
                                         pair.headEditString(), pair.tailEditString());
    copy->setSentence(TRSentence(&pair.sentence()));
    copy->setTranslated(pair.translated());
    copy->setDisplayed(pair.displayed());
    copy->setEnglishTrnsLock(pair.isEnglishTrnsLock());
    copy->bookmark() = pair.bookmark();
    copy->setBounds(pair.bounds());
    return copy;
}

// ---- TUPairsCmd ----

TUPairsCmd::TUPairsCmd(TUDocument& document, const QString& nameKey, TUPairCon& controller)
    : TUCommand(document, nameKey), con_(&controller) {}

void TUPairsCmd::renameAction(const QString& nameKey) {
    setText(wb::localizedString(QStringLiteral("Message"), nameKey));
}

// Returns how many pairs the document took in, which may be fewer than were offered; callers use
// it to correct their target range.
int TUPairsCmd::swapIn(const wb::TextRange& remove, bool hasRemove,
                       const TUDocument::PairList& insert, qsizetype at) {
    // endEditing commits the cell's typing, which clears the undo stack and pushes a new step.
    // Inside a running command that could destroy the command itself, hence the guard.
    CellUndoSuppressed guard(view());
    // The edit must end before pairs move, because the view finds the edited pair by its row
    // number and would otherwise reach a different one.
    if (view()) view()->endEditing();
    if (hasRemove) doc().removePairsInRange(remove);
    return insert.isEmpty() ? 0 : doc().insertPairs(insert, at);
}

// Runs after the guard has been released, so typing in the newly opened cell is collected into an
// undo step as usual. The bounds are updated even when there is no view.
void TUPairsCmd::finish(const wb::TextRange& range, const TUGrid& grid) {
    con().updateActBounds(range);
    if (!view()) return;
    view()->startEditing(grid, nullptr);
    view()->setEmptySelection();
    view()->viewport()->update();
}

void TUPairsCmd::doIt() {
    const int inserted = swapIn(srcRange_, !srcPairs_.isEmpty(), trgPairs_, trgRange_.location);
    // Undo removes trgRange_, so it must cover only what really went in: with 10 pairs offered and
    // 7 inserted, the length becomes 7 and the pairs behind them are left alone.
    if (!trgPairs_.isEmpty() && inserted < trgRange_.length) trgRange_.length = inserted;
    const int count = doc().numOfPairs();
    // The removal may have shortened the document above the planned row; editing then opens in the
    // last row.
    if (trgGrid_.y >= count) trgGrid_.y = count - 1;
    finish(trgRange_, trgGrid_);
}

void TUPairsCmd::undoIt() {
    {
        CellUndoSuppressed guard(view());
        if (view()) view()->endEditing();
        // The inserted pairs must go first: both ranges are indices into a list that holds only
        // one of the two sets, and they usually start at the same place.
        if (!trgPairs_.isEmpty()) doc().removePairsInRange(trgRange_);
        if (!srcPairs_.isEmpty()) doc().insertPairs(srcPairs_, srcRange_.location);
    }
    finish(srcRange_, srcGrid_);
}

// ---- Insert ----

TUInsertCmd::TUInsertCmd(TUDocument& document, TUPairCon& controller,
                         const TUDocument::PairList& pairs, const TUGrid& at)
    : TUPairsCmd(document, QStringLiteral("Insert"), controller) {
    trgGrid_ = srcGrid_ = at;
    trgPairs_ = pairs;
    trgRange_ = {actualIndexOfRow(at.y), pairs.size()};
    // Recorded now, while the old editor still exists; doIt ends that edit and undoIt puts the
    // selection back.
    srcEditTextSelectedRange_ = view() && view()->editor() ? view()->selectedRange() : wb::TextRange{};
    const TUPair* pair = document.pair(at.y);
    bool empty = pair && pair->origString().isEmpty() && pair->tranString().isEmpty();
    // Head and tail texts count only when the document uses those areas, so a row that looks blank
    // to the user is treated as blank.
    if (pair && document.useHeadEditArea()) empty = empty && pair->stringHeadEdit().isEmpty();
    if (pair && document.useTailEditArea()) empty = empty && pair->stringTailEdit().isEmpty();
    // A blank row is replaced, otherwise the pairs go in behind it. For a row at actual index 5
    // and two new pairs, a blank row gives source {5, 1} and target {5, 2}; a filled one gives
    // source {6, 0} and target {6, 2}.
    if (pair && empty) {
        srcRange_ = {actualIndexOfRow(at.y), 1};
        srcPairs_ = {document.pairs()[srcRange_.location]};
    } else {
        trgRange_.location += pair ? 1 : 0;
        srcRange_ = {trgRange_.location, 0};
    }
}

void TUInsertCmd::doIt() {
    const int inserted = swapIn(srcRange_, !srcPairs_.isEmpty(), trgPairs_, trgRange_.location);
    if (inserted < trgRange_.length) trgRange_.length = inserted;
    int row = trgGrid_.y;
    // Finds the row to edit by walking back from the last inserted pair to one that is not
    // ignored, since ignored pairs have no row to open. If all the inserted ones are ignored, the
    // search goes on into the pairs before them.
    for (qsizetype a = trgRange_.end() - 1; a >= 0; --a) {
        const TUPair& p = doc().pairByActualIndex(a);
        if (!p.isIgnore()) {
            row = doc().gridIndexFromPair(&p);
            break;
        }
    }
    con().updateActBounds(trgRange_);
    if (!view()) return;
    view()->startEditing(TUMakeGrid(trgGrid_.x, row), nullptr);
    view()->setEmptySelection();
    if (view()->editor()) {
        QTextCursor c = view()->editor()->textCursor();
        c.movePosition(QTextCursor::End);
        view()->editor()->setTextCursor(c);
    }
}

void TUInsertCmd::undoIt() {
    // The base call opens a new editor in the source cell, so the old selection can only be
    // applied after it.
    TUPairsCmd::undoIt();
    if (view() && view()->editor()) view()->setSelectedRange(srcEditTextSelectedRange_);
}

// ---- Delete ----

TUDeleteCmd::TUDeleteCmd(TUDocument& document, TUPairCon& controller, const TUIRect& selection)
    : TUPairsCmd(document, QStringLiteral("Delete"), controller), selection_(selection) {
    const int x = selection.loc.x, y = selection.loc.y, w = selection.sz.w, h = selection.sz.h;
    const int rows = document.numOfPairs();
    srcGrid_ = {x, y};
    // Exactly the pairs from the first row to the last one; the ignored pairs behind the last
    // row are not ours to take.
    const qsizetype first = actualIndexOfRow(y);
    const qsizetype last = actualIndexOfRow(y + h - 1);
    // With rows 2 and 3 at actual indices 4 and 7, the range is {4, 4}: the two ignored pairs
    // between them are taken too and put back through trgPairs_.
    srcRange_ = {first, last - first + 1};
    srcPairs_ = document.pairsForRange(srcRange_);
    trgRange_ = {first, 0};
    const bool euro = document.useMultiLang() && !document.useMultiLangAsia();
    const int wholeRow = euro || document.useVerifyTranslation() ? 3 : 2;
    // A selection this wide removes the rows; a narrower one keeps them and only empties the
    // selected cells.
    if (w >= wholeRow) {
        // When the last row goes, nothing moves up into row y, so editing moves to the row above:
        // deleting rows 3 and 4 of 5 leaves the cursor in row 2.
        if (y + h == rows) srcGrid_.y -= 1;
        // The ignored pairs of the range stay in place.
        for (const auto& p : srcPairs_)
            if (p->isIgnore()) trgPairs_.append(p);
        if (y == 0 && h >= rows) {
            // No row would remain: one empty pair, editing in row 0.
            trgPairs_.append(emptyPair());
            srcGrid_.y = 0;
        }
    } else {
        for (const auto& old : srcPairs_) {
            if (old->isIgnore()) {
                trgPairs_.append(old);
                continue;
            }
            // The cells are emptied in a clone, as the old pair itself is what undo puts back.
            std::shared_ptr<TUPair> p = TUClonePair(*old);
            bool tranEmptied = false;
            auto empty = [&](int column) {
                wb::AttributedText* area = p->areaAttrStringOfGridX(column);
                if (area) *area = wb::AttributedText();
                if (column == kTUColumnTranslation) tranEmptied = true;
            };
            // A selection two columns wide also empties the next column: starting at the original
            // with w = 2 clears columns 3 and 4.
            if (x == kTUColumnHeadEdit) {
                empty(2);
                if (w >= 2) empty(3);
            } else if (x == kTUColumnOriginal) {
                empty(3);
                if (w >= 2) empty(4);
            } else if (x == kTUColumnTranslation) {
                empty(4);
                if (w >= 2) empty(5);
            } else if (x == kTUColumnTailEdit) {
                empty(5);
            }
            p->syncSentence();
            if (tranEmptied) {
                // A pair without translation starts fresh: no lock, status or translated flag.
                p->setStatus(0);
                p->setEnglishTrnsLock(false);
                p->setTranslated(false);
            }
            trgPairs_.append(p);
        }
    }
    trgRange_.length = trgPairs_.size();
    trgGrid_ = srcGrid_;
}

// Unlike the base version, this brings back the selection that was deleted and opens no editor.
void TUDeleteCmd::undoIt() {
    {
        CellUndoSuppressed guard(view());
        if (view()) view()->endEditing();
        if (!trgPairs_.isEmpty()) doc().removePairsInRange(trgRange_);
        if (!srcPairs_.isEmpty()) doc().insertPairs(srcPairs_, srcRange_.location);
    }
    con().updateActBounds(srcRange_);
    if (view()) view()->setPairSelection(selection_);
}

// ---- Concatenate ----

TUConcatenateCmd::TUConcatenateCmd(TUDocument& document, TUPairCon& controller, const TUGrid& at)
    : TUPairsCmd(document, QStringLiteral("Concatenate"), controller) {
    srcGrid_ = at;
    const TUPair* a = document.pair(at.y);
    const TUPair* b = document.pair(at.y + 1);
    // Without a second row both lists stay empty, so doIt neither removes nor inserts a pair.
    if (!a || !b) return;
    const bool ej = isEJ();
    auto joinedPair = std::make_shared<TUPair>(
        joined(a->originalString(), b->originalString(), ej),
        joined(a->translatedString(), b->translatedString(), !ej),
        joined(a->headEditString(), b->headEditString(), true),
        joined(a->tailEditString(), b->tailEditString(), !ej));
    // Gives the place in the joined text where the second part begins: after a first part of 5
    // characters it is 6 if joined adds a space, and 5 if not.
    auto separated = [](const wb::AttributedText& first, bool separator) {
        return first.length() +
               (separator && !first.isEmpty() && !first.text().endsWith(QChar(u' ')) ? 1 : 0);
    };
    switch (at.x) {
    case kTUColumnOriginal: loc_ = separated(a->originalString(), ej); break;
    case kTUColumnTranslation: loc_ = separated(a->translatedString(), !ej); break;
    case kTUColumnHeadEdit: loc_ = separated(a->headEditString(), true); break;
    case kTUColumnTailEdit: loc_ = separated(a->tailEditString(), !ej); break;
    default: break;
    }
    // From the first pair to the second: the ignored pairs between them go with the join.
    const qsizetype first = actualIndexOfRow(at.y);
    const qsizetype second = actualIndexOfRow(at.y + 1);
    srcRange_ = {first, second - first + 1};
    srcPairs_ = document.pairsForRange(srcRange_);
    // An empty first pair has nothing worth keeping, so status, hint and bookmark then come from
    // the second. The lock bit is masked out because the lock is decided separately below.
    const TUPair& from = entirelyEmpty(*a) ? *b : *a;
    joinedPair->sentence().setTranStatus(from.status() & ~kTUStatusLock);
    joinedPair->setHint(from.hint());
    joinedPair->setBookmark(from.hasBookmark());
    joinedPair->syncSentence();
    const bool head = document.useHeadEditArea();
    const bool tail = document.useTailEditArea();
    const bool verify = document.useVerifyTranslation();
    // 1 stands for the full lock, 2 for the isEnglishTrnsLock kind and 0 for none. A full lock on
    // the first pair carries over; otherwise the result depends on which texts the second pair
    // brings and which areas are in use.
    int lock = 0;
    if (a->isLock()) {
        lock = 1;
    } else if (a->isEnglishTrnsLock()) {
        lock = 2;
        if ((head && !b->tranString().isEmpty()) || (tail && !verify && !b->stringTailEdit().isEmpty()))
            lock = 1;
    } else if (head) {
        lock = !b->tranString().isEmpty() ? 1 : !b->origString().isEmpty() ? 2 : 0;
    } else if (tail && verify) {
        lock = !b->tranString().isEmpty() ? 1 : 0;
    } else if (tail) {
        lock = !b->stringTailEdit().isEmpty() ? 1 : !b->tranString().isEmpty() ? 2 : 0;
    } else {
        lock = !a->tranString().isEmpty() && !b->tranString().isEmpty() ? 1 : 0;
    }
    joinedPair->setLockWithType(lock);
    trgPairs_ = {joinedPair};
    trgRange_ = {first, 1};
    trgGrid_ = srcGrid_;
    // Changed only after trgGrid_ was copied: doIt edits the joined row, while undo returns to the
    // second of the two restored rows.
    srcGrid_.y += 1;
}

void TUConcatenateCmd::doIt() {
    TUPairsCmd::doIt();
    if (view() && view()->editor()) view()->setSelectedRange({loc_, 0});
}

// ---- Separate ----

TUSeparateCmd::TUSeparateCmd(TUDocument& document, TUPairCon& controller, const TUGrid& at,
                             const wb::TextRange& range)
    : TUPairsCmd(document, QStringLiteral("Separate"), controller), cursorRange_(range) {
    srcGrid_ = at;
    const TUPair* pair = document.pair(at.y);
    if (!pair) return;
    const wb::AttributedText* text = const_cast<TUPair*>(pair)->areaAttrStringOfGridX(at.x);
    const qsizetype n = text ? text->length() : 0;
    // A bare cursor at the start or end of the text has nothing to split off, so a blank pair is
    // inserted instead. A selection that starts at 0 but has a length does not count as the start.
    if (range.location + range.length == 0) {
        bool before = true;
        if (at.x == kTUColumnHeadEdit) before = !pair->stringHeadEdit().isEmpty();
        if (at.x == kTUColumnOriginal) before = document.useHeadEditArea() || !pair->origString().isEmpty();
        prepareNew(before ? at.y : at.y + 1, at.y);
    } else if (range.location == n) {
        prepareNew(at.y + 1, at.y);
    } else {
        prepareSeparate(*pair, at.y, at.x, range);
    }
}

void TUSeparateCmd::prepareNew(int insertRow, int row) {
    // Right for both cases: a pair inserted before the row pushes the edited one down to row + 1,
    // and a pair inserted after it is itself row + 1.
    trgGrid_ = {srcGrid_.x, row + 1};
    trgPairs_ = {emptyPair()};
    // Before a row: at its actual index. After the last row: at the very end.
    const qsizetype at = insertRow < doc().numOfPairs() ? actualIndexOfRow(insertRow)
                                                        : doc().pairs().size();
    trgRange_ = {at, 1};
    // Nothing is replaced, so the source range is empty and undo only removes the new pair.
    srcRange_ = {at, 0};
    renameAction(QStringLiteral("Insert"));
}

void TUSeparateCmd::prepareSeparate(const TUPair& pair, int row, int column,
                                    const wb::TextRange& range) {
    const bool head = doc().useHeadEditArea();
    const bool tail = doc().useTailEditArea();
    const bool verify = doc().useVerifyTranslation();
    std::shared_ptr<TUPair> first = TUClonePair(pair);
    wb::AttributedText* firstText = first->areaAttrStringOfGridX(column);
    // Must be a copy, because the first half overwrites the cell before the second half is cut
    // from it. Selected text falls away: "abcdef" with range {2, 1} becomes "ab" and "def". The
    // other columns stay with the first pair.
    const wb::AttributedText whole = *firstText;
    *firstText = whole.substring({0, range.location});
    first->syncSentence();
    first->setHint(pair.hint());
    auto second = emptyPair();
    *second->areaAttrStringOfGridX(column) =
        whole.substring({range.end(), whole.length() - range.end()});
    second->syncSentence();

    int firstLock = 0, secondLock = 0;
    // The lock the pair has now, in the numbering of setLockWithType. Splitting the original or
    // head text leaves it on the first half; the translation and tail cases choose their own by
    // the areas in use.
    const int ordinary = pair.isLock() ? 1 : pair.isEnglishTrnsLock() ? 2 : 0;
    switch (column) {
    case kTUColumnOriginal:
        firstLock = ordinary;
        secondLock = head ? 2 : 0;
        break;
    case kTUColumnHeadEdit:
        firstLock = ordinary;
        secondLock = 0;
        break;
    case kTUColumnTranslation:
        if (tail) {
            firstLock = verify || pair.isLock() ? 1 : pair.isEnglishTrnsLock() ? 2 : 0;
            secondLock = verify ? 1 : 2;
        } else {
            firstLock = secondLock = 1;
        }
        break;
    case kTUColumnTailEdit:
        firstLock = !verify ? 1 : pair.isLock() ? 1 : 0;
        secondLock = !verify ? 1 : 0;
        break;
    default:
        break;
    }
    first->setLockWithType(firstLock);
    second->setLockWithType(secondLock);
    srcRange_ = {actualIndexOfRow(row), 1};
    srcPairs_ = {doc().pairs()[srcRange_.location]};
    trgPairs_ = {first, second};
    trgRange_ = {srcRange_.location, 2};
    // Editing continues in the second half, in the same column.
    trgGrid_ = {column, row + 1};
}

void TUSeparateCmd::undoIt() {
    TUPairsCmd::undoIt();
    // Selects again the range the split was made with, once the base call has reopened the cell.
    if (view() && view()->editor()) view()->setSelectedRange(cursorRange_);
}

}  // namespace wb::editor
