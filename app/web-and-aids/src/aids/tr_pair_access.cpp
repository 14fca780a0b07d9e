#include "tr_pair_access.h"

#include "wb/document_engine_adapters.h"
#include "wb/editor/trworkspace.h"
#include "wb/editor/tupaircon.h"
#include "wb/string_tables.h"
#include "wb/tudocument.h"
#include "wb/tupair.h"

namespace wb::webaids::aids {

TRTranManager* TREngineTranManager(TUDocument& document) {
    auto* adapter = dynamic_cast<TRTranManagerDocumentAdapter*>(document.tranManager());
    return adapter ? &adapter->manager() : nullptr;
}

TRDicManager* TREngineDicManager(TUDocument& document) {
    auto* adapter = dynamic_cast<TRDicManagerDocumentAdapter*>(document.dicManager());
    return adapter ? &adapter->manager() : nullptr;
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
    qsizetype row = -1;
    for (qsizetype i = 0; i < pairs.size() && row < 0; ++i)
        if (pairs[i].get() == &pair) row = i;
    if (row < 0) return false;
    return con.changePairAsOneStep(int(row), [&](TUPair& target) {
        target.setLockWithType(1);
        target.setStatus(target.status() & 0xE0FF);
        target.clearTranAttribute();
        target.setTranslate(translation, true);
        target.syncSentence();
    });
}

}  // namespace wb::webaids::aids
