/*
 * Connects the panes with the editor and its document, and keeps no state of its own. A pane first
 * finds the pair it works on, may then put a question through the work space's alert panel, writes
 * the translation as one change and finally has the editor refreshed. The last three steps are
 * separate calls, so the caller must keep that order and stop when the answer or the write is
 * false.
 */
#include "tr_pair_access.h"

#include "wb/document_engine_adapters.h"
#include "wb/editor/trworkspace.h"
#include "wb/editor/tupaircon.h"
#include "wb/editor/tupairview.h"
#include "wb/string_tables.h"
#include "wb/webaids/webaids_services.h"
#include "wb/tudocument.h"
#include "wb/tupair.h"

namespace wb::webaids::aids {

TRTranManager* TREngineTranManager(TUDocument& document) {
    // The cast also yields null for a null pointer, so a document without this adapter and one
    // without a manager give the same answer.
    auto* adapter = dynamic_cast<TRTranManagerDocumentAdapter*>(document.tranManager());
    return adapter ? &adapter->manager() : nullptr;
}

TRDicManager* TREngineDicManager(TUDocument& document) {
    auto* adapter = dynamic_cast<TRDicManagerDocumentAdapter*>(document.dicManager());
    return adapter ? &adapter->manager() : nullptr;
}

TUPair* TRCurrentPair(wb::editor::TUPairCon& con, TUGrid* grid) {
    auto* view = con.gridView();
    if (!view) return nullptr;
    // A selection wins over the edit position; its origin stands for all the selected pairs.
    const TUGrid at = view->isAnySelected() ? view->pairSelection().loc : view->editGrid();
    if (TUIsNilGrid(at)) return nullptr;
    const auto& pairs = con.document().pairsOfGrid();
    // Only the row is checked against the pairs; the column reaches the caller as it is.
    if (at.y < 0 || at.y >= pairs.size()) return nullptr;
    if (grid) *grid = at;
    return pairs[at.y].get();
}

bool TRIsPaneShownActive(wb::editor::TUPairCon& con, const wb::webaids::TUWorkSpacePane* pane) {
    auto* workSpace = con.workSpaceViewController();
    return con.isWindowVisible() && workSpace && workSpace->isShowWorkSpace() &&
           workSpace->activeController() == pane;
}

void TRShowAppliedPair(wb::editor::TUPairCon& con, const TUGrid& grid) {
    auto* view = con.gridView();
    if (!view) return;
    view->viewport()->update();
    // Writing ended the cell's editing: the translation cell comes back with the new text.
    if (grid.x == kTUColumnTranslation) {
        // Editing starts again only if no cell is being edited, so an edit already open elsewhere
        // is not moved.
        if (TUIsNilGrid(view->editGrid())) view->startEditing(grid);
        view->syncWorkTextStorageWithCurContents();
    }
}

bool TRAskBeforeApply(wb::editor::TUPairCon& con, const QString& table, const QString& titleKey,
                      const QString& messageKey) {
    auto* workSpace = con.workSpaceViewController();
    if (!workSpace) return false;
    auto& panel = workSpace->applyAlertPanel();
    panel.setTitle(wb::localizedString(table, titleKey));
    panel.setMessage(wb::localizedString(table, messageKey));
    panel.loadHiddenMessageState();
    return panel.exec() == 1;
}

bool TRWriteTranslationAsOneStep(wb::editor::TUPairCon& con, TUPair& pair,
                                 const QString& translation) {
    const auto& pairs = con.document().pairsOfGrid();
    // The row is found by the pair's address, not its text, so equal sentences are not confused. A
    // pair that has left the document gives -1, and nothing is written.
    qsizetype row = -1;
    for (qsizetype i = 0; i < pairs.size() && row < 0; ++i)
        if (pairs[i].get() == &pair) row = i;
    if (row < 0) return false;
    return con.changePairAsOneStep(int(row), [&](TUPair& target) {
        target.setLockWithType(1);
        // The mask clears bits 8 to 12 and keeps the rest: 0x1F03 becomes 0x0003.
        target.setStatus(target.status() & 0xE0FF);
        target.clearTranAttribute();
        target.setTranslate(translation, true);
        target.syncSentence();
    });
}

}  // namespace wb::webaids::aids
