/*
 * Decides from a snapshot of one window's state how a command should appear: enabled or not,
 * ticked or not, and under which localized title. The menu rules return a TUItemValidation, while
 * the toolbar rules give a plain yes or no. Both only read the state they are handed and compare
 * selector names. The two rule sets are separate, so a change to a command that appears in both
 * has to be made twice. A running modal session or translation is tested before any rule for a
 * single command.
 */
#include "wb/editor/tupaircon_validation.h"

#include "wb/editor/tuappresponder.h"

#include <QSet>

#include "wb/string_tables.h"

namespace wb::editor {

namespace {

// Takes the key first and the table second, the reverse of wb::localizedString, so that the usual
// table can be left out.
QString loc(const QString& key, const QString& table = QStringLiteral("Localizable")) {
    return wb::localizedString(table, key);
}

// Fills a format written with "%@" by one string.
QString fill(QString format, const QString& value) {
    // Qt's arg() fills every %1, so a format with two marks would receive the value twice.
    format.replace(QStringLiteral("%@"), QStringLiteral("%1"));
    return format.arg(value);
}

}  // namespace

// The branches form one else-if chain: the first match decides, and a selector that matches none
// keeps the defaults of TUItemValidation. The early return leaves title and tick unset.
TUItemValidation TUValidatePairConMenuItem(const TUPairConValidationState& s, const QString& action, int tag,
                                           const QString& title) {
    TUItemValidation v;
    const bool unlessWeb = !s.webSearchShown;
    // 1
    if (s.modalSession || s.translating) {
        v.enabled = false;
        return v;
    }
    // 2
    if (TUSelectorIsOneOf(action, {"cut:", "copy:"})) {
        v.enabled = s.rowsSelected;
    } else if (action == QLatin1String("paste:")) {
        v.enabled = !s.rowsSelected;
    } else if (action == QLatin1String("doSolution:")) {  // 3
        if (s.asianMode) {
            v.enabled = false;
        } else {
            v.title = loc(s.multiLang ? QStringLiteral("English Other Solution...") : QStringLiteral("Other Solution..."));
            v.enabled = unlessWeb;
        }
    } else if (action == QLatin1String("doRodevura:")) {  // 4
        v.title = loc(s.japaneseToEnglish ? QStringLiteral("JE Rodevura") : QStringLiteral("EJ Rodevura"));
        v.enabled = !s.asianMode && unlessWeb;
    } else if (TUSelectorIsOneOf(action, {"doTranslate:", "doLock:", "doUnlock:", "doJump:", "doBatchPhrase:"})) {  // 5
        v.enabled = unlessWeb;
        if (s.asianMode) {
            if (action == QLatin1String("doBatchPhrase:")) {
                v.enabled = false;
            } else if (action == QLatin1String("doTranslate:")) {
                // With an Asian language on, some doTranslate: items are switched off by tag or by
                // localized title, so the title passed in must come from the same string table. In
                // the Japanese-to-English case tag 9 is off, while tag 10 stays on unless its
                // title is one of the two listed.
                bool off;
                if (s.japaneseToEnglish) {
                    off = (tag >= 1 && tag <= 9) || (tag >= 12 && tag <= 15) ||
                          title == loc(QStringLiteral("Option Trans Ukemi")) ||
                          title == loc(QStringLiteral("Option Trans Normal"));
                } else {
                    off = title == loc(QStringLiteral("Option Trans Title")) ||
                          title == loc(QStringLiteral("Option Trans Kajo")) ||
                          title == loc(QStringLiteral("Option Trans Normal"));
                }
                if (off) v.enabled = false;
            }
        }
    } else if (TUSelectorIsOneOf(action, {"showDocPreference:", "showStyleSetup:"})) {  // 6
        v.enabled = !s.multiLang;
    } else if (TUSelectorIsOneOf(action, {"doReffer:", "doRegister:"})) {  // 7
        v.enabled = !s.asianMode;
    } else if (TUSelectorIsOneOf(action, {"doYakugoTaiou:", "doChooseYakugo:", "doChooseHinshi:"})) {  // 8
        // All conditions must hold together: an edit open in column 3 or 4, on a translated pair,
        // with the web search hidden.
        v.enabled = !s.webSearchShown && s.editing && (s.editColumn == 3 || s.editColumn == 4) &&
                    s.editedPairTranslated;
    } else if (action == QLatin1String("toggleSidePanel:")) {  // 9
        v.title = loc(s.sidePanelOpen ? QStringLiteral("Close Side Panel") : QStringLiteral("Open Side Panel"),
                      QStringLiteral("Message"));
    } else if (action == QLatin1String("toggleYakugoPane:")) {  // 10
        v.checked = s.yakugoPaneShown;
    } else if (action == QLatin1String("toggleDictPane:")) {
        v.checked = s.dictPaneShown;
    } else if (action == QLatin1String("toggleWorkSpace:")) {  // 11
        // Two lookups are nested: the open or close wording from the Message table is set into the
        // edition's format from the default table.
        const QString what = loc(s.workSpaceShown ? QStringLiteral("Close Rodevura") : QStringLiteral("Open Rodevura"),
                                 QStringLiteral("Message"));
        v.title = fill(loc(s.japaneseToEnglish ? QStringLiteral("JE %@") : QStringLiteral("EJ %@")), what);
        v.enabled = !s.asianMode;
    } else if (action == QLatin1String("doEnglishTrnsLock:")) {  // 12
        v.enabled = !s.asianMode && !s.webSearchShown && s.multiLang;
    } else if (action == QLatin1String("goToNormalEditMode:")) {  // 13
        v.checked = !s.multiLang && !s.verify;
        v.enabled = unlessWeb;
    } else if (TUSelectorIsOneOf(action, {"goToEuroLanguageEditMode:", "goToAsiaLanguageEditMode:"})) {
        // The tag alone is not enough, since indexOfLang holds some value outside the
        // multi-language modes too.
        v.checked = s.multiLang && tag == s.indexOfLang;
        v.enabled = unlessWeb;
    } else if (action == QLatin1String("goToVerifyEditMode:")) {
        v.checked = s.verify;
        v.enabled = unlessWeb;
    } else if (TUSelectorIsOneOf(action, {"addBookmark:", "removeAllBookmark:", "jumpNextBookmark:", "jumpPreviousBookmark:",
                           "lockAtBookMark:", "unlockAtBookMark:", "translateAtBookMark:", "jumpToBookmark:",
                           "removeBookmark:"})) {  // 14 (the caller retitles the menu's bookmarks first)
        v.enabled = unlessWeb;
    } else if (action == QLatin1String("registerTransMemAtBookMark:")) {
        v.enabled = !s.asianMode && unlessWeb;
    } else if (action == QLatin1String("doWebSearch:")) {  // 15
        if (s.asianMode) {
            v.enabled = false;
        } else {
            v.checked = tag == s.webSearchEngine;
        }
    }
    return v;  // 16
}

// A modal session turns off everything, even the stop item, and during a translation only
// stopTranslate: passes. Unlisted actions are allowed, so the caller must find out by other means
// whether anything answers them.
bool TUValidatePairConToolbarItem(const TUPairConValidationState& s, const QString& action, int tag) {
    if (s.modalSession) return false;
    if (s.translating) return action == QLatin1String("stopTranslate:");
    if (action == QLatin1String("doTranslate:")) {
        if (s.asianMode && (tag == 302 || tag == 303 || tag == 310)) return false;
        return !s.webSearchShown;
    }
    if (TUSelectorIsOneOf(action, {"stopTranslate:", "doYakugoTaiou:", "doChooseYakugo:", "doChooseHinshi:"})) return !s.webSearchShown;
    if (TUSelectorIsOneOf(action, {"doReffer:", "doRegister:", "toggleRodevura:", "toggleAnotherInterpret:", "showDocPreference:"})) {
        return !s.asianMode;
    }
    return true;
}

}  // namespace wb::editor
