/*
 * Decides which menu and toolbar commands are enabled, purely from a TUPairViewValidationState
 * passed in; no view is read or changed. A non-empty selection takes precedence over the edited
 * grid when rows or the spoken column are worked out. The menu and toolbar validators first refuse
 * during a modal session, then test the action by name. They end differently: an action not listed
 * is refused in the menu but allowed on the toolbar.
 */
#include "wb/editor/tupairview_validation.h"

#include <QStringList>

namespace wb::editor {

namespace {
// Gives first row and row count. A selection starting at row 4 with height 3 gives {4, 3}; with no
// selection, an edit in row 6 gives {6, 1}.
wb::TextRange selectedSent(const TUPairViewValidationState& s) {
    if (!TUIsEmptyGRect(s.selection)) return {s.selection.loc.y, s.selection.sz.h};
    return {s.editGrid.y, 1};
}

// The selection's origin column, else the edited column, is the spoken side.
bool onSpokenColumn(const TUPairViewValidationState& s) {
    // Width is not looked at: a selection across both columns counts as the column it starts in.
    const int column = !TUIsEmptyGRect(s.selection) ? s.selection.loc.x : s.editGrid.x;
    return column == (s.ej ? kTUColumnOriginal : kTUColumnTranslation);
}
}  // namespace

bool TUCheckStatusUnknown(const TUPairViewValidationState& s) {
    if (TUIsNilGrid(s.editGrid) || s.editGrid.x != kTUColumnOriginal) return false;
    if (selectedSent(s).length >= 2) return false;
    // The selection may lie elsewhere than the edited grid, so its column is tested as well.
    if (!TUIsEmptyGRect(s.selection) &&
        (s.selection.loc.x == kTUColumnTranslation || s.selection.sz.w >= 2))
        return false;
    return true;
}

bool TUValidatePairViewMenuItem(const TUPairViewValidationState& s, const QString& action) {
    if (s.modalSession) return false;
    static const QStringList notWeb = {
        QStringLiteral("doTranslate:"),     QStringLiteral("doReffer:"),
        QStringLiteral("doRegister:"),      QStringLiteral("doEiwa:"),
        QStringLiteral("doLock:"),          QStringLiteral("doUnlock:"),
        QStringLiteral("selectAll:"),       QStringLiteral("selectBothAll:"),
        QStringLiteral("doPrintOriginal:"), QStringLiteral("doPrintTranslate:")};
    // doExample: joins this group only when ej is false; otherwise it falls through to the final
    // refusal.
    if (notWeb.contains(action) || (!s.ej && action == QLatin1String("doExample:"))) return !s.webShown;
    if (action == QLatin1String("showUnknownBatchSearchPanel:")) return !s.asia && !s.webShown;
    if (action == QLatin1String("showFindPanel:")) return true;
    if (action == QLatin1String("showGuessPanel:")) return TUValidateGuessPanelMenuItem(s);
    if (action == QLatin1String("startSpeaking:")) return !s.speaking && !s.webShown && onSpokenColumn(s);
    if (action == QLatin1String("stopSpeaking:")) return !s.webShown && s.speaking;
    if (action == QLatin1String("doJump:")) return !s.webShown && s.rows > 1;
    if (action == QLatin1String("showUnknownPanel:"))
        return !s.asia && !s.webShown && TUCheckStatusUnknown(s);
    return false;
}

bool TUValidateGuessPanelMenuItem(const TUPairViewValidationState& s) {
    if (s.modalSession || TUIsNilGrid(s.editGrid)) return false;
    const int column = s.editGrid.x;
    if (s.ej) return column != kTUColumnTranslation;
    if (s.asia || s.webShown) return false;
    // Verifying narrows the choice to the translation column; without it any column but the
    // original will do.
    if (s.verify) return column == kTUColumnTranslation;
    return column != kTUColumnOriginal;
}

bool TUValidateGuessPanelToolbarItem(const TUPairViewValidationState& s) {
    if (s.modalSession || TUIsNilGrid(s.editGrid)) return false;
    const int column = s.editGrid.x;
    // Stricter than the menu when ej is set: only the original column passes. The verify flag
    // plays no part here.
    if (s.ej) return column == kTUColumnOriginal;
    return !s.asia && !s.webShown && column != kTUColumnOriginal;
}

bool TUValidatePairViewToolbarItem(const TUPairViewValidationState& s, const QString& action) {
    if (s.modalSession) return false;
    // Tested before the single actions, so a running translation leaves only the stop command.
    if (s.translating) return action == QLatin1String("stopTranslate:");
    if (action == QLatin1String("startSpeaking:")) return !s.asia && !s.webShown && onSpokenColumn(s);
    if (action == QLatin1String("doTranslate:")) return !s.webShown;
    if (action == QLatin1String("checkSpelling:")) return !s.webShown && !TUIsNilGrid(s.editGrid);
    if (action == QLatin1String("showUnknownPanel:"))
        return !s.asia && !s.webShown && TUCheckStatusUnknown(s);
    if (action == QLatin1String("showGuessPanel:")) return TUValidateGuessPanelToolbarItem(s);
    return true;
}

}  // namespace wb::editor
