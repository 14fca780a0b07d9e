#pragma once
// The undoable structural pair commands: insert (paste), delete (rows or cell texts),
// concatenate and separate. Each prepares, when made, the pairs it takes out of the document
// and the pairs it puts in, with the cells where editing resumes; doing and undoing only swap
// the two lists. They are posted with TUDocument::postCommand(command, true), so a structural
// command is the only entry of the undo stack when it has just been done.
//
// Ignored pairs (paragraph gaps of imported text, not shown as rows) stay where they are: a
// command removes only the actual range it names, keeps every ignored pair of it in its target
// list, and its undo restores exactly what it removed. A join drops only the ignored pairs
// between the two pairs it joins.
//
// Thread safety: main thread only.

#include <memory>

#include "wb/editor/tupaircon.h"
#include "wb/tucommand.h"
#include "wb/tudocument.h"

namespace wb::editor {

class TUPairsCmd : public TUCommand {
public:
    TUPairsCmd(TUDocument& document, const QString& nameKey, TUPairCon& controller);

    void doIt() override;
    void undoIt() override;

    const wb::TextRange& srcRange() const { return srcRange_; }
    const wb::TextRange& trgRange() const { return trgRange_; }
    const TUDocument::PairList& srcPairs() const { return srcPairs_; }
    const TUDocument::PairList& trgPairs() const { return trgPairs_; }
    TUGrid srcGrid() const { return srcGrid_; }
    TUGrid trgGrid() const { return trgGrid_; }

protected:
    TUPairCon& con() const { return *con_; }
    wb::editor::TUPairView* view() const { return con_->gridView(); }
    // The actual index of a row (the number of all pairs past the last row).
    qsizetype actualIndexOfRow(int row) const { return doc().actualIndex(row); }
    // Changes the action name (a command that only inserts an empty pair is an "Insert").
    void renameAction(const QString& nameKey);
    // Applies the lists: removes `remove`, inserts `insert` at `at`; answers how many went in.
    int swapIn(const wb::TextRange& remove, bool hasRemove, const TUDocument::PairList& insert,
               qsizetype at);
    void finish(const wb::TextRange& range, const TUGrid& grid);

    TUPairCon* con_;
    wb::TextRange srcRange_;
    TUDocument::PairList srcPairs_;
    wb::TextRange trgRange_;
    TUDocument::PairList trgPairs_;
    TUGrid srcGrid_ = TUNilGrid;
    TUGrid trgGrid_ = TUNilGrid;
};

// Pastes `pairs` at the cell: an empty pair there is replaced, else they go behind it; editing
// resumes in the last pasted pair that is shown, with the caret at the end of its text.
class TUInsertCmd : public TUPairsCmd {
public:
    TUInsertCmd(TUDocument& document, TUPairCon& controller, const TUDocument::PairList& pairs,
                const TUGrid& at);
    void doIt() override;
    void undoIt() override;

private:
    wb::TextRange srcEditTextSelectedRange_;
};

// Whole rows when the rectangle spans a row's text columns (3 in a European multi-language or
// verify mode, else 2), else the texts of the chosen columns are emptied, everything else of
// the pair kept. Deleting every row leaves one empty pair.
class TUDeleteCmd : public TUPairsCmd {
public:
    TUDeleteCmd(TUDocument& document, TUPairCon& controller, const TUIRect& selection);
    void undoIt() override;

private:
    TUIRect selection_;
};

// Joins the pair at the cell's row with the next one.
class TUConcatenateCmd : public TUPairsCmd {
public:
    TUConcatenateCmd(TUDocument& document, TUPairCon& controller, const TUGrid& at);
    void doIt() override;
    qsizetype caretLocation() const { return loc_; }

private:
    qsizetype loc_ = 0;
};

// Splits the pair at the edited cell's selection, or inserts an empty pair before or after it
// when the caret is at the very start or end.
class TUSeparateCmd : public TUPairsCmd {
public:
    TUSeparateCmd(TUDocument& document, TUPairCon& controller, const TUGrid& at,
                  const wb::TextRange& range);
    void undoIt() override;

private:
    void prepareSeparate(const TUPair& pair, int row, int column, const wb::TextRange& range);
    void prepareNew(int insertRow, int row);

    wb::TextRange cursorRange_;
};

// A copy of a pair: texts with their attributes, record, flags, bookmark and bounds.
std::shared_ptr<TUPair> TUClonePair(const TUPair& pair);

}  // namespace wb::editor
