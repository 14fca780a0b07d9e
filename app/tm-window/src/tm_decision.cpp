/*
 * Replaces the sentence of the grid row selected in the editor with a chosen original and
 * translation, as one undoable command. applyDecision finds the row, builds the new sentence from
 * the row's own, asks about a differing original and posts a TMDecisionCmd. The command exchanges
 * its stored sentence with the row's, so do and undo are the same swap and have to alternate. It
 * shares ownership of the pair, which therefore outlives its removal from the grid.
 */
#include "wb/tmwindow/tm_decision.h"

#include "wb/alert.h"
#include "wb/editor_services.h"
#include "wb/string_tables.h"
#include "wb/tudocument.h"
#include "wb/tupair.h"

namespace wb::tmwindow {

namespace {
QString localized(const char* key) {
    return localizedString(QStringLiteral("Localizable"), QString::fromLatin1(key));
}
}  // namespace

TMDecisionCmd::TMDecisionCmd(TUDocument& document, TUPairCon* editor, std::shared_ptr<TUPair> pair,
                             TRSentence sentence)
    : TUCommand(document, QString()), editor_(editor), pair_(std::move(pair)),
      other_(std::move(sentence)) {
    setText(localized("decision"));
}

// After a do the command holds the row's old sentence and translated flag; after an undo it holds
// the new ones again. `done` does not steer the swap, only the change count, the lock and the
// column to edit.
void TMDecisionCmd::swapIn(bool done) {
    TUPairView* view = editor_ ? editor_->pairView() : nullptr;
    if (view) view->endEditing();
    std::swap(pair_->sentence(), other_);
    const bool translated = pair_->translated();
    pair_->setTranslated(otherTranslated_);
    otherTranslated_ = translated;
    if (done) pair_->setLock(true);
    pair_->syncPair(true);
    doc().updateChangeCount(done ? DocumentBase::ChangeType::Done : DocumentBase::ChangeType::Undone);
    // The row is looked up on each run because rows may have moved since the command was made.
    // With no editor or no such row the data is still exchanged; only the display is skipped.
    const int row = doc().gridIndexFromPair(pair_.get());
    if (!editor_ || row < 0) return;
    editor_->forceDisplayPairAtIndex(row);
    editor_->display();
    if (view) view->startEditing(TUGrid{done ? kTUColumnTranslation : kTUColumnOriginal, row});
}

void TMDecisionCmd::doIt() {
    // A row that takes a decision becomes untranslated. If it was translated, the swap leaves
    // false in the row and true here, which undo puts back.
    otherTranslated_ = false;
    swapIn(true);
}

void TMDecisionCmd::undoIt() { swapIn(false); }

DecisionResult applyDecision(TUDocument& document, TUPairCon& editor, const QString& original,
                             const QString& translation) {
    TUPairView* view = editor.pairView();
    if (view) view->resetTaiou();
    editor.setYakugoShowAllState(false);
    const qsizetype row = view ? view->getSelectedSent().location : -1;
    const TUDocument::PairList& rows = document.pairsOfGrid();
    if (row < 0 || row >= rows.size() || !rows[row]) return DecisionResult::NoPair;
    const std::shared_ptr<TUPair> pair = rows[row];
    TRSentence sentence(&pair->sentence());
    sentence.setOrigString(original);
    sentence.setTranString(translation);
    // These values came from the row's old sentence and would not describe the new text.
    sentence.setOrigPhrase(nullptr);
    sentence.setTranPhrase(nullptr);
    sentence.setTranKind(0);
    const QString current = pair->origString();
    // An empty or identical original is filled in without asking. Otherwise button 0 replaces both
    // sides, button 1 keeps the row's original and takes only the translation, and any other
    // answer leaves before a command is posted.
    if (!current.isEmpty() && current != original) {
        Alert question;
        question.message = localized("decision");
        question.informativeText = localized("Will you change original sentence?");
        question.buttons = {localized("OK"), localized("change translated sentence"),
                            localized("Cancel")};
        switch (showAlert(question)) {
        case 0: break;
        case 1: sentence.setOrigString(current); break;
        default:
            TUMessage(editor.window(), QStringLiteral("decision cancel"),
                      QStringLiteral("Localizable"));
            return DecisionResult::Cancelled;
        }
    }
    document.postCommand(std::make_unique<TMDecisionCmd>(document, &editor, pair,
                                                         std::move(sentence)),
                         false);
    editor.clearMessage();
    return DecisionResult::Done;
}

}  // namespace wb::tmwindow
