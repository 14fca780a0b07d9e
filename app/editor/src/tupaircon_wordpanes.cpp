/*
 * Connects word-choice code and the side panel in both directions. One hook class finds the
 * panel's panes through the pair con and forwards calls to them, doing nothing or using the base
 * answer when a pane is absent. The other answers the panel from the pair con's word choice, once
 * TUInstallDrawerWordHooks has registered it.
 */
#include "wb/editor/tuwordpanes.h"

#include "wb/editor/tudicview.h"
#include "wb/editor/tupaircon.h"
#include "wb/editor/tuyakugoview.h"

namespace wb::editor {

namespace {
// Looked up afresh on each call and null without a side panel, so callers must test the result.
TUYakugoViewAgent* yakugoPane(const TUPairCon& con) {
    return con.sidePanel() ? con.sidePanel()->yakugoViewAgent() : nullptr;
}
TUDicViewAgent* dicPane(const TUPairCon& con) {
    return con.sidePanel() ? con.sidePanel()->dicViewAgent() : nullptr;
}
}  // namespace

void TUDrawerWordChoiceHooks::setupListAsync(bool showAll, int wordNum) {
    if (TUYakugoViewAgent* pane = yakugoPane(con_)) pane->setupListAsync(wordNum, showAll);
}

void TUDrawerWordChoiceHooks::clearYakugoView() { con_.clearYakugoView(); }

bool TUDrawerWordChoiceHooks::isYakugoShowAllState() const {
    const TUYakugoViewAgent* pane = yakugoPane(con_);
    return pane ? pane->isYakugoShowAllState() : TUWordChoiceHooks::isYakugoShowAllState();
}

void TUDrawerWordChoiceHooks::setYakugoShowAllState(bool on) {
    if (TUYakugoViewAgent* pane = yakugoPane(con_)) pane->setYakugoShowAllState(on);
    // Runs with or without a pane, while the getter asks the base only when there is no pane.
    TUWordChoiceHooks::setYakugoShowAllState(on);
}

bool TUDrawerWordChoiceHooks::isMorvPaneActive() const {
    const TUDicViewAgent* pane = dicPane(con_);
    return pane && pane->isMorvPaneActive();
}

void TUDrawerWordChoiceHooks::searchKeywordAsync(const QString& keyword) {
    if (TUDicViewAgent* pane = dicPane(con_)) pane->searchKeywordAsync(keyword);
}

void TUDrawerWordChoiceHooks::setDrawerLocked(bool locked) {
    OperateLockView* cover = con_.sidePanel() ? con_.sidePanel()->operateLockView() : nullptr;
    if (!cover) return;
    cover->setVisible(locked);
    // Raised only when locking, so the cover sits above its sibling views.
    if (locked) cover->raise();
}

int TUWordChoiceDrawerHooks::currWordNo(TUPairCon& con) { return con.wordChoice().currWordNo(); }

bool TUWordChoiceDrawerHooks::searchStringUnderlineAttribute(const wb::AttributedText& text,
                                                             wb::TextRange* range) {
    bool found = false;
    text.enumerateAttribute(QStringLiteral("NSUnderline"), {0, text.length()},
                            [&](const QVariant& value, wb::TextRange r) {
                                // The first underlined run wins: later runs are skipped by the
                                // flag, and a value of 0 counts as not underlined.
                                if (found || !value.isValid() || value.toInt() == 0) return;
                                found = true;
                                if (range) *range = r;
                            });
    return found;
}

void TUWordChoiceDrawerHooks::yakugoTaiouByOriginal(TUPairCon& con, qsizetype position) {
    con.wordChoice().yakugoTaiouByOriginal(int(position));
}

void TUInstallDrawerWordHooks() {
    // Static because the registered pointer must outlive this call.
    static TUWordChoiceDrawerHooks hooks;
    TUSetSidePanelWordHooks(&hooks);
}

}  // namespace wb::editor
