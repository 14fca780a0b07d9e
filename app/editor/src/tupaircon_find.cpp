// Finding and replacing in the pair grid: the search walks the edit column cell by cell and
// wraps around the document once; replace-all changes cells the way typing would.

#include <QStringView>
#include <QUndoCommand>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "wb/editor/tufind.h"
#include "wb/editor/tupaircon.h"
#include "wb/tudocument.h"

namespace wb::editor {

namespace {

// The first (or, backwards, the last) match of find inside [from, to) of the text.
wb::TextRange findIn(const QString& text, const QString& find, qsizetype from, qsizetype to, int options) {
    // Clamping from first and then to against it keeps the part valid: 12 to 20 in a text of 10
    // becomes the empty part 10 to 10.
    from = std::clamp<qsizetype>(from, 0, text.size());
    to = std::clamp<qsizetype>(to, from, text.size());
    const Qt::CaseSensitivity cs =
        (options & kTUFindCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const QStringView part = QStringView(text).mid(from, to - from);
    // The index is relative to the part, so from is added back below. For "bc" in "abcabc" between
    // 1 and 6 the part is "bcabc": forward gives 0, thus location 1, and backwards gives 3, thus
    // location 4.
    const qsizetype at = (options & kTUFindBackwards) ? part.lastIndexOf(find, -1, cs) : part.indexOf(find, 0, cs);
    // A length of 0 is the sign for no match; callers test the length, since location 0 is also a
    // valid hit.
    if (at < 0 || find.isEmpty()) return {0, 0};
    return {from + at, find.size()};
}

}  // namespace

// Searches outside the selection, so repeating a search moves on instead of finding the same hit.
// For "abc" in "abcabc" with {0, 3} selected, forward looks in 3 to 6 and returns {3, 3}. From
// there the rest is empty, and with wrap the part before the selection gives {0, 3}. Text inside
// the selection itself is not searched.
wb::TextRange TUFindString(const QString& text, const QString& find, const wb::TextRange& selection,
                           int options, bool wrap) {
    const qsizetype n = text.size();
    const qsizetype l = std::clamp<qsizetype>(selection.location, 0, n);
    const qsizetype e = std::clamp<qsizetype>(selection.end(), l, n);
    const bool back = options & kTUFindBackwards;
    wb::TextRange r = back ? findIn(text, find, 0, l, options) : findIn(text, find, e, n, options);
    if (r.length == 0 && wrap) r = back ? findIn(text, find, e, n, options) : findIn(text, find, 0, l, options);
    return r;
}

// Replaces from left to right inside the range, whatever direction the options name, and returns
// the number of replacements. Going on behind the inserted text keeps it from being matched again:
// "a" by "aa" in "aba" gives "aabaa" and 2, instead of running forever.
int TUReplaceString(wb::AttributedText& text, const QString& find, const QString& by,
                    const wb::TextRange& range, int options) {
    if (find.isEmpty() || range.length <= 0) return 0;
    qsizetype from = std::clamp<qsizetype>(range.location, 0, text.length());
    qsizetype end = std::clamp<qsizetype>(range.end(), from, text.length());
    const int forward = options & ~kTUFindBackwards;
    int count = 0;
    while (from < end) {
        const wb::TextRange hit = findIn(text.text(), find, from, end, forward);
        if (hit.length == 0) break;
        text.replaceCharacters(hit, by);
        ++count;
        const bool atEnd = hit.end() == end;
        // The range grows or shrinks with each replacement, so its end keeps marking the same
        // place in the text behind it.
        end += by.size() - hit.length;
        from = hit.location + by.size();
        if (atEnd) break;
    }
    return count;
}

// ---- Search over the grid ----

bool TUPairCon::findString(const QString& string, bool backward, bool ignoreCase,
                           const TUFindCancel& canceled) {
    if (string.isEmpty()) return false;
    return findStringArray({string}, backward, ignoreCase, canceled);
}

// Starts at the cell being edited and stays in its column. Within a cell the strings are tried in
// list order, and the first one that matches wins even if another occurs nearer: for "b", "a" in
// "a b" from the start, "b" at 2 is reported. A hit is opened and selected through foundText.
// Returns false when nothing is found, the search is canceled or no pairs are displayed.
bool TUPairCon::findStringArray(const QStringList& strings, bool backward, bool ignoreCase,
                                const TUFindCancel& canceled) {
    TUPairView* view = gridView();
    if (strings.isEmpty() || !view) return false;
    // The block selection of pairs is dropped here, even if the search then finds nothing.
    view->resetPairSelection();
    TUGrid g = view->editGrid();
    wb::TextRange p = view->selectedRange();
    if (g.x == kTUNilGridValue || g.y == kTUNilGridValue || g.x < kTUColumnHeadEdit || g.x > kTUColumnTailEdit) {
        // No edit cell: from the start of the first text column.
        g = TUMakeGrid(useHeadEditArea() ? kTUColumnHeadEdit : kTUColumnOriginal, 0);
        p = {0, 0};
    }
    // Only pairs laid out so far can be reached.
    const int last = document_->numOfDisplayedPairs() - 1;
    if (last < 0) return false;
    auto cellText = [&](int row) { return view->pairText(g.x, row); };
    QString t = cellText(g.y);
    int row = g.y;
    const int options = (backward ? kTUFindBackwards : 0) | (ignoreCase ? kTUFindCaseInsensitive : 0);
    bool wrapped = false;
    // Ends after at most one wrap. With three filled rows and a start in row 1, the forward order
    // is 1, 2, then 0, 1, 2. The start cell comes up again with its whole text, so a match ahead
    // of the original cursor is still found.
    for (;;) {
        // Asked once per cell and again per string, so a long search can be stopped soon; an empty
        // callback means no canceling.
        if (canceled && canceled()) return false;
        if (!t.isEmpty()) {
            for (const QString& s : strings) {
                if (s.isEmpty()) continue;
                if (canceled && canceled()) return false;
                const wb::TextRange hit = TUFindString(t, s, p, options, false);
                if (hit.length > 0) {
                    foundText(TUMakeGrid(g.x, row), hit);
                    return true;
                }
                p = {p.end(), 0};
            }
        } else {
            p = {0, 0};
        }
        // The next cell of the column with text.
        bool moved = false;
        for (int next = backward ? row - 1 : row + 1; next >= 0 && next <= last;
             next = backward ? next - 1 : next + 1) {
            const QString text = cellText(next);
            if (text.isEmpty()) continue;
            row = next;
            t = text;
            // An empty selection at the end, or at the start when going forward, makes
            // TUFindString cover the whole cell.
            p = backward ? wb::TextRange{t.size(), 0} : wb::TextRange{0, 0};
            moved = true;
            break;
        }
        if (moved) continue;
        // A second arrival at the end of the column means the full pass after the wrap found
        // nothing.
        if (wrapped) return false;
        wrapped = true;
        row = backward ? last : 0;
        t = cellText(row);
        p = backward ? wb::TextRange{t.size(), 0} : wb::TextRange{0, 0};
    }
}

void TUPairCon::foundText(const TUGrid& grid, const wb::TextRange& range) {
    TUPairView* view = gridView();
    if (!view) return;
    // The editor is reopened just for a hit in another cell. The range is set afterwards because
    // it counts characters in the newly opened cell.
    if (!TUEqualGrids(view->editGrid(), grid)) {
        view->endEditing();
        view->startEditing(grid, nullptr);
    }
    view->setSelectedRange(range);
    view->scrollRectToVisible(view->geometry().pairBounds(grid.y));
}

// ---- Replace ----

TUFindSelection TUPairCon::findSelectedRange(bool all) const {
    TUPairView* view = gridView();
    if (all) {
        // Bit n of the mask stands for the column n places after the head edit column. By default
        // bits 1 and 2 are set, the two columns between head and tail; an active head or tail edit
        // area narrows the mask to its own column, 0x1 or 0x8.
        int which = 0x6;
        if (document_->useHeadEditArea()) which = 0x1;
        else if (document_->useTailEditArea()) which = 0x8;
        return {{0, document_->numOfDisplayedPairs()}, which};
    }
    if (!view) return {};
    if (view->isAnySelected()) {
        const TUIRect sel = view->pairSelection();
        int which = 0;
        // Clips the selected columns to the text columns. A block over the second and third of
        // them sets 2 and 4, so the mask is 6; a block wholly outside them gives 0, and
        // replaceString then does nothing.
        for (int c = std::max(int(sel.loc.x), int(kTUColumnHeadEdit));
             c < sel.loc.x + sel.sz.w && c <= kTUColumnTailEdit; ++c) {
            which |= 1 << (c - kTUColumnHeadEdit);
        }
        return {view->getSelectedSent(), which};
    }
    // Here the range counts characters in the open cell, while the returns above count rows. The
    // special mask value tells the caller which of the two it has.
    if (view->editor()) return {view->selectedRange(), kTUFindWhichEditorSelection};
    return {};
}

namespace {

// What a replacement changes in a pair: its area texts, locks, status, translated flag and
// the translation's dictionary attributes.
struct PairState {
    int row = 0;
    // Indexed by distance from the head edit column. An area the pair lacks stays without a value,
    // which restore takes as a sign to leave it alone.
    std::array<std::optional<wb::AttributedText>, 4> texts;
    uint16_t status = 0;
    bool englishTrnsLock = false;
    bool translated = false;
    QList<TRTranAttribute> tranAttributes;

    // Copies the contents, so later changes to the pair do not reach the saved state.
    static PairState of(TUPair& pair, int row) {
        PairState s;
        s.row = row;
        for (int c = kTUColumnHeadEdit; c <= kTUColumnTailEdit; ++c)
            if (const wb::AttributedText* text = pair.areaAttrStringOfGridX(c)) s.texts[c - kTUColumnHeadEdit] = *text;
        s.status = pair.status();
        s.englishTrnsLock = pair.isEnglishTrnsLock();
        s.translated = pair.translated();
        s.tranAttributes = pair.sentence().tranAttributes();
        return s;
    }
    void restore(TUPair& pair) const {
        for (int c = kTUColumnHeadEdit; c <= kTUColumnTailEdit; ++c) {
            wb::AttributedText* text = pair.areaAttrStringOfGridX(c);
            if (text && texts[c - kTUColumnHeadEdit]) *text = *texts[c - kTUColumnHeadEdit];
        }
        // The lock is set before the status, so the saved status has the last word over anything
        // the lock call writes there.
        pair.setLockWithType(englishTrnsLock ? 2 : 0);
        pair.setStatus(status);
        pair.setTranslated(translated);
        pair.sentence().setTranAttributes(tranAttributes);
    }
};

// Replace-all as one undo step: the changed pairs before and after.
class TUReplaceAllCommand : public QUndoCommand {
public:
    // Holds a reference to the controller, which must outlive the command. Pairs are kept by row
    // number and looked up again on each undo or redo, so the rows must stand as they did when the
    // states were taken.
    TUReplaceAllCommand(TUPairCon& con, std::vector<PairState> before, std::vector<PairState> after)
        : con_(con), before_(std::move(before)), after_(std::move(after)) {}
    void undo() override { apply(before_); }
    void redo() override {
        // The replacement itself was the first doing.
        if (!std::exchange(first_, false)) apply(after_);
    }

private:
    void apply(const std::vector<PairState>& states) {
        if (TUPairView* view = con_.gridView()) {
            // Closing the open cell must not record a step of its own while the stack is in the
            // middle of an undo or redo.
            view->setCellUndoSuppressed(true);
            view->endEditing();
            view->setCellUndoSuppressed(false);
        }
        for (const PairState& s : states)
            if (TUPair* pair = con_.getPair(s.row)) s.restore(*pair);
        con_.widthWasChanged(true);
        con_.display();
    }
    TUPairCon& con_;
    std::vector<PairState> before_;
    std::vector<PairState> after_;
    bool first_ = true;
};

}  // namespace

// Replaces in whole cells of the given rows and returns the total number of replacements. It
// neither records an undo step nor refreshes the display; replaceAll does both around it.
int TUPairCon::replaceString(const QString& find, const QString& by, const wb::TextRange& rows,
                             int options, int which) {
    int first = -1;
    int last = -1;
    // Reduces the mask to a span from its lowest to its highest bit, so gaps are filled: 0x6 gives
    // columns 1 to 2, but 0x9 would give 0 to 3. The masks from findSelectedRange's row cases have
    // no gaps.
    for (int bit = 0; bit < 4; ++bit) {
        if (!(which & (1 << bit))) continue;
        if (first < 0) first = bit;
        last = bit;
    }
    if (first < 0) return 0;
    int count = 0;
    for (qsizetype r = rows.location; r < rows.end(); ++r) {
        TUPair* pair = getPair(int(r));
        if (!pair) continue;
        for (int c = first + kTUColumnHeadEdit; c <= last + kTUColumnHeadEdit; ++c) {
            wb::AttributedText* text = pair->areaAttrStringOfGridX(c);
            if (!text) continue;
            const int n = TUReplaceString(*text, find, by, {0, text->length()}, options);
            if (n == 0) continue;
            count += n;
            // A replaced cell is the user's text, like a typed one: a translation is locked
            // and no longer engine output, so the next run does not overwrite it.
            prepareBeginEditing(TUMakeGrid(c, int(r)));
            if (c == kTUColumnOriginal || c == kTUColumnTranslation) pair->setTranslated(false);
        }
    }
    return count;
}

// Works on the whole document, the selected pairs or the text selected in the open cell, as
// findSelectedRange decides, and returns the number of replacements. The states are copied before
// and after the change, so one undo takes back the entire run.
int TUPairCon::replaceAll(const QString& find, const QString& by, bool ignoreCase, bool wholeDocument) {
    TUPairView* view = gridView();
    if (!view || find.isEmpty()) return 0;
    const TUFindSelection sel = findSelectedRange(wholeDocument);
    if (sel.range.length <= 0) return 0;
    const int options = ignoreCase ? kTUFindCaseInsensitive : 0;
    const TUGrid edit = view->editGrid();
    const bool editing = view->editor() && edit.y != kTUNilGridValue;
    // Has to come before the states are copied, so that both the replacement and the undo state
    // start from what is typed in the open cell. The matching call further down brings the
    // replaced text back to the editor.
    if (editing) view->syncCurContentsWithWorkTextStorage();
    // The pairs the replacement may change, as they are (one undo step restores them).
    std::vector<PairState> before;
    // For a selection in the editor the range counts characters, so the one row being edited is
    // saved instead.
    const wb::TextRange rows = sel.which == kTUFindWhichEditorSelection ? wb::TextRange{edit.y, 1} : sel.range;
    for (qsizetype r = rows.location; r < rows.end(); ++r)
        if (TUPair* pair = getPair(int(r))) before.push_back(PairState::of(*pair, int(r)));
    int count = 0;
    if (sel.which == kTUFindWhichEditorSelection) {
        TUPair* pair = getPair(edit.y);
        wb::AttributedText* text = pair ? pair->areaAttrStringOfGridX(edit.x) : nullptr;
        if (text) {
            count = TUReplaceString(*text, find, by, sel.range, options);
            if (count > 0) {
                prepareBeginEditing(edit);
                if (edit.x == kTUColumnOriginal || edit.x == kTUColumnTranslation) pair->setTranslated(false);
            }
        }
    } else {
        count = replaceString(find, by, sel.range, options, sel.which);
    }
    // Without a hit there is no undo step, no refresh, and the document is not marked as changed.
    if (count == 0) return 0;
    // Only the changed pairs are kept for the undo step.
    std::vector<PairState> changedBefore;
    std::vector<PairState> after;
    for (PairState& was : before) {
        TUPair* pair = getPair(was.row);
        if (!pair) continue;
        PairState now = PairState::of(*pair, was.row);
        // Compared before either state is moved away, and both lists are filled together, so they
        // name the same rows in the same order.
        if (now.texts == was.texts && now.status == was.status && now.translated == was.translated) continue;
        changedBefore.push_back(std::move(was));
        after.push_back(std::move(now));
    }
    // Pushed as done: the cell snapshots below it on the stack match the cells again once it
    // is undone.
    document_->undoManager().push(new TUReplaceAllCommand(*this, std::move(changedBefore), std::move(after)));
    if (editing) view->syncWorkTextStorageWithCurContents();
    widthWasChanged(true);
    display();
    document_->updateChangeCount(wb::DocumentBase::ChangeType::Done);
    return count;
}

// Runs the caller's change on one pair and records it with the same command as replace-all. Undo
// restores just what PairState holds for this row, so the change must keep to the area texts,
// lock, status, translated flag and translation attributes. Returns false without a pair or a
// callback; otherwise a step is pushed even if the callback altered nothing.
bool TUPairCon::changePairAsOneStep(int row, const std::function<void(TUPair&)>& change) {
    TUPair* pair = getPair(row);
    if (!pair || !change) return false;
    // Editing ends before the first state is taken, so text typed in the open cell belongs to the
    // state that undo returns to.
    if (TUPairView* view = gridView()) view->endEditing();
    std::vector<PairState> before{PairState::of(*pair, row)};
    change(*pair);
    std::vector<PairState> after{PairState::of(*pair, row)};
    document_->undoManager().push(new TUReplaceAllCommand(*this, std::move(before), std::move(after)));
    widthWasChanged(true);
    display();
    document_->updateChangeCount(wb::DocumentBase::ChangeType::Done);
    return true;
}

}  // namespace wb::editor
