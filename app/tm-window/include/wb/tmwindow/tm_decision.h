#pragma once
// The decision: the memory window's original and translation written into the selected pair
// of the editor the window serves, as one undoable command of the document.
//
// Main thread only.

#include <QString>
#include <memory>

#include "wb/tucommand.h"
#include "wb/trsentence.h"

class TUDocument;
class TUPair;
class TUPairCon;

namespace wb::tmwindow {

// Gives a pair another record, locked, its translated flag off; undo gives the old record
// (texts, tables, status and lock) and flag back. Editing resumes in the pair's translation.
class TMDecisionCmd : public TUCommand {
public:
    TMDecisionCmd(TUDocument& document, TUPairCon* editor, std::shared_ptr<TUPair> pair,
                  TRSentence sentence);
    void doIt() override;
    void undoIt() override;

private:
    // Swaps the pair's record and translated flag with the kept ones and shows the pair.
    void swapIn(bool done);
    TUPairCon* editor_;
    std::shared_ptr<TUPair> pair_;
    TRSentence other_;
    bool otherTranslated_ = false;
};

enum class DecisionResult { Done, Cancelled, NoPair };
// Writes the texts into the editor's selected pair (the first selected row, else the edited
// one). When the pair's original is not empty and differs, asks first: OK changes both, the
// second answer keeps the document's original, Cancel changes nothing and says so in the
// editor's message line.
DecisionResult applyDecision(TUDocument& document, TUPairCon& editor, const QString& original,
                             const QString& translation);

}  // namespace wb::tmwindow
