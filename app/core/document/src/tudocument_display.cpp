// Showing a document: the first 100 pairs are prepared at once and the rest 100 per tick of a
// zero-interval timer, while the window is already usable; the same scheme recolours pairs
// after a style change. Also the reactions to changed preferences, the File menu's submenus
// that follow the edit mode, and small edit-mode helpers.

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QTimer>
#include <algorithm>

#include "wb/string_tables.h"
#include "wb/trapppreference.h"
#include "wb/trdocpreference.h"
#include "wb/trstylemanager.h"
#include "wb/tudocument.h"
#include "wb/tudocument_context.h"

namespace {

// Rows above this one stay where they are while a large document is being laid out.
constexpr int kRestoreRowLimit = 49;

}  // namespace

// The fonts and colours of the sides that have text; the edit areas' fonts when they are used.
void TUDocument::applyFontsAndColors(TUPair& p, bool headEdit, bool tailEdit) {
    if (!p.originalString().isEmpty()) {
        p.setOrigFont();
        p.setOrigColor();
    }
    if (!p.translatedString().isEmpty()) {
        p.setTranFont();
        p.setTranColor();
    }
    // The edit areas get a font but no colour here, and the caller's flags say whether each area
    // is in use.
    if (headEdit && !p.headEditString().isEmpty()) p.setHeadEditFont();
    if (tailEdit && !p.tailEditString().isEmpty()) p.setTailEditFont();
}

// Ignored pairs get no styling but are marked too: the mark tells that a display step has passed
// the pair, not that it was styled.
void TUDocument::prepareDisplayed(TUPair& p) {
    if (!p.isIgnore()) applyFontsAndColors(p, false, false);
    p.setDisplayed(true);
}

// Starts the display over: editing is suspended, the first pairs are prepared here, the timer
// takes the rest, then editing and a stored position are restored. Up to kTUDisplayStep pairs are
// finished without waiting for the timer.
void TUDocument::setDisplay() {
    const qsizetype n = _pairs.size();
    applyAreaFontsFromAppPref();

    TUPairView* view = pairView();
    TUGrid g = TUNilGrid;
    wb::TextRange r;
    if (view) {
        // The cell and selection must be read before endEditing and setEmptySelection discard
        // them; they are put back near the end.
        g = view->editGrid();
        r = view->selectedRange();
        view->endEditing();
        view->setEmptySelection();
    }
    _dicManager->updateDicColors();

    for (const PairPtr& p : _pairs) p->setDisplayed(false);
    // An unfinished range from an earlier call is dropped, as the small-document branch below sets
    // none.
    _asyncNeedDisplayPairsRange = {0, 0};

    // With 250 pairs, 0 to 99 are prepared here and {100, 150} stays pending; the ticks then take
    // 100 to 199 and 200 to 249. Exactly 100 pairs go through the other branch.
    if (n > kTUDisplayStep) {
        // Tool tips stay locked until asyncDisplayPairsTask has emptied the range and unlocks
        // them.
        if (view) view->lockUpdateToolTip(true);
        for (qsizetype i = 0; i < kTUDisplayStep; ++i) prepareDisplayed(*_pairs[i]);
        if (__pairCon) __pairCon->updateActBounds({0, kTUDisplayStep});
        _asyncNeedDisplayPairsRange = {kTUDisplayStep, n - kTUDisplayStep};
        // The rest wait below pair 99 with no height, so the view can size itself at once.
        const TUPairRect last = _pairs[kTUDisplayStep - 1]->bounds();
        const TUPairRect waiting{last.x, last.y + last.height, last.width, 0};
        for (qsizetype i = kTUDisplayStep; i < n; ++i) _pairs[i]->setBounds(waiting);
        // Editing in row 80 resumes at the start of row 0, because row 80 will still move as the
        // waiting pairs get their heights; row 49 is kept.
        if (!TUIsNilGrid(g) && g.y > kRestoreRowLimit) {
            g.y = 0;
            r = {0, 0};
        }
        // This starts the timer and returns; a tick needs the event loop, so the pending range is
        // still whole in the code below.
        displayPairsAsync();
    } else {
        const bool head = useHeadEditArea();
        const bool tail = useTailEditArea();
        for (const PairPtr& p : _pairs) {
            applyFontsAndColors(*p, head, tail);
            p->setDisplayed(true);
        }
        if (__pairCon) __pairCon->widthWasChanged(true);
    }

    if (!TUIsNilGrid(g) && view) {
        view->startEditing(g);
        view->setSelectedRange(r);
    }
    // Copied because the members are cleared below: a stored position is used once, and a later
    // setDisplay() must not jump again. A negative x means there is none.
    const TUGrid restore = __restorePositontGrid;
    if (restore.x >= 0) {
        // Files store a cell even when nothing was being edited: only a real cell of a
        // displayed pair is shown again.
        const bool real =
            restore.x <= kTUColumnBookmark && restore.y >= 0 && restore.y < numOfPairs();
        if (real) {
            // With 250 pairs, 100 displayed and a stored row 180, 99 is less than 180. The timer
            // is stopped and the bounds of rows 100 to 249 are updated in one go, so that the jump
            // has real positions to aim at. The pairs themselves stay pending.
            if (numOfDisplayedPairs() - 1 < restore.y) {
                forceStopDisplayPairsAsync();
                const qsizetype from = std::min(_asyncNeedDisplayPairsRange.location, n);
                if (__pairCon) __pairCon->updateActBounds({from, n - from});
            }
            if (__pairCon) __pairCon->jumpTo(restore, __restorePositontRange, true);
        }
        __restorePositontGrid = {-1, 0};
        __restorePositontRange = {0, 0};
        // Resumes the range that the jump may have interrupted. If nothing is pending, the first
        // tick just does the closing redraw and stops the timer.
        if (real) displayPairsAsync();
    }
    if (__pairCon) __pairCon->display();
}

void TUDocument::reflectsAppPrefs() { setDisplay(); }

// Each call refreshes the style data and the style popup, but the recolouring and saving are left
// to the document whose window is the key window. The style tables are rebuilt first, since the
// later steps work with the styles.
void TUDocument::reflectsDocPrefs() {
    __styleManager->syncWorkStyleDataToCurTemplate();
    __styleManager->rebuildDictForAllTemplates();
    if (!__pairCon) return;
    __pairCon->updateStylePopup();
    QObject* key = TUDocumentContext::instance().currentKeyWindow();
    if (!key || key != __pairCon->window()) return;
    setTranMode();
    setForeColorForPairs();
    __pairCon->syncSidePanel();
    _pref->synchronize();
    TUDocumentContext::instance().appPref().synchronize();
    wb::NotificationCenter::defaultCenter().post(
        QString::fromLatin1(kTRWorkSpaceRefreshActiveViewNotification), __pairCon.get());
}

// A running recolour pass is stopped, since preparing a pair sets its colours anyway and two
// timers would do the same work.
void TUDocument::displayPairsAsync() {
    forceStopUpdatePairsTextColorAsync();
    _asyncDisplayPairsTimer->start();
}

bool TUDocument::hasDisplayTimer() const { return _asyncDisplayPairsTimer->isActive(); }
bool TUDocument::hasTextColorTimer() const { return _asyncUpdatePairsTextColorTimer->isActive(); }

// The pending range is kept, so starting the timer again carries on where it stopped.
void TUDocument::forceStopDisplayPairsAsync() { _asyncDisplayPairsTimer->stop(); }

// An active timer alone is not enough: it may have been started with an empty range and be waiting
// for its closing tick.
bool TUDocument::nowAsyncDisplayPairs() const {
    return _asyncDisplayPairsTimer->isActive() && _asyncNeedDisplayPairsRange.length != 0;
}

// Prepares the next step of a pending range of pairs for display and shrinks the range;
// true while some of it is left for the next tick of the timer.
bool TUDocument::displayNextStep(wb::TextRange& pending) {
    if (pending.length <= 0) return false;
    // The start is clamped because pairs may have been removed between two ticks. With 250 pairs,
    // {200, 50} gives k = 50 and becomes {250, 0}, so the result is false; a start of 300 becomes
    // 250 with k = 0, which ends the range.
    const qsizetype from = std::min(pending.location, _pairs.size());
    const qsizetype k = std::min<qsizetype>({pending.length, kTUDisplayStep, _pairs.size() - from});
    for (qsizetype i = from; i < from + k; ++i) prepareDisplayed(*_pairs[i]);
    if (__pairCon) __pairCon->updateActBounds({from, k});
    // A range that runs past the pairs (it cannot, but stored data is not trusted) ends.
    pending = k > 0 ? wb::TextRange{from + k, pending.length - k} : wb::TextRange{from, 0};
    return pending.length > 0;
}

// The tick that prepares the last pairs also falls through to the closing work, so no extra empty
// tick is needed.
void TUDocument::asyncDisplayPairsTask() {
    if (displayNextStep(_asyncNeedDisplayPairsRange)) return;
    _asyncDisplayPairsTimer->stop();
    if (__pairCon) {
        __pairCon->display();
        if (TUPairView* view = __pairCon->pairView()) {
            view->lockUpdateToolTip(false);
            view->updateToolTips();
        }
    }
}

// Recolours in place: unlike setDisplay(), it leaves the displayed marks and the waiting bounds
// alone at the start. Editing is suspended and resumed in the same way, and the first step is done
// here before the timer takes over.
void TUDocument::setForeColorForPairs() {
    const qsizetype n = _pairs.size();
    TUPairView* view = pairView();
    TUGrid g = TUNilGrid;
    wb::TextRange r;
    if (view) {
        g = view->editGrid();
        r = view->selectedRange();
        view->endEditing();
        view->setEmptySelection();
    }
    _dicManager->updateDicColors();
    // Emptied first so that a document that has shrunk to one step keeps no old range.
    _asyncNeedUpdatePairsTextColorRange = {0, 0};
    auto recolour = [](TUPair& p) {
        if (p.isIgnore()) return;
        if (!p.originalString().isEmpty()) p.setOrigForeColor();
        if (!p.translatedString().isEmpty()) p.setTranForeColor();
    };
    if (n > kTUDisplayStep) {
        for (qsizetype i = 0; i < kTUDisplayStep; ++i) recolour(*_pairs[i]);
        _asyncNeedUpdatePairsTextColorRange = {kTUDisplayStep, n - kTUDisplayStep};
        updatePairsTextColorAsync();
    } else {
        for (const PairPtr& p : _pairs) recolour(*p);
    }
    if (view && !TUIsNilGrid(g)) {
        view->startEditing(g);
        view->setSelectedRange(r);
    }
    if (__pairCon) __pairCon->display();
}

void TUDocument::updatePairsTextColorAsync() { _asyncUpdatePairsTextColorTimer->start(); }

void TUDocument::forceStopUpdatePairsTextColorAsync() { _asyncUpdatePairsTextColorTimer->stop(); }

bool TUDocument::nowAsyncUpdatePairsTextColor() const {
    return _asyncUpdatePairsTextColorTimer->isActive() &&
           _asyncNeedUpdatePairsTextColorRange.length != 0;
}

// Works like asyncDisplayPairsTask but on its own range, and has no tool tips to unlock.
void TUDocument::asyncUpdatePairsForTextColorTask() {
    if (displayNextStep(_asyncNeedUpdatePairsTextColorRange)) return;
    _asyncUpdatePairsTextColorTimer->stop();
    if (__pairCon) __pairCon->display();
}

void TUDocument::setTranMode() { _tranManager->setTranMode(); }

// The template goes first so that the mode, dictionary names and colours that follow are set with
// the new style in place; the preferences are saved last.
void TUDocument::applyStyleTemplateAtIndex(int index) {
    __styleManager->applyStyleTemplateAtIndex(index);
    _tranManager->setTranMode();
    _dicManager->setDictName();
    _dicManager->updateDicColors();
    _pref->synchronize();
}

// The bits are 1 for head edit, 2 for original, 4 for translated and 8 for tail edit. A value of 5
// asks whether a pair in the grid has head-edit or translated text; 0 gives false.
bool TUDocument::hasStringWithEditSideBit(int sideBits) const {
    for (const PairPtr& p : _pairsOfGrid) {
        if ((sideBits & 1) && !p->headEditString().isEmpty()) return true;
        if ((sideBits & 2) && !p->originalString().isEmpty()) return true;
        if ((sideBits & 4) && !p->translatedString().isEmpty()) return true;
        if ((sideBits & 8) && !p->tailEditString().isEmpty()) return true;
    }
    return false;
}

// Ignored pairs hold separators or other untranslated text, so their original text is copied to
// the edit area in use. The head area is tested first.
void TUDocument::syncIgnorePairs() {
    const bool head = useHeadEditArea();
    const bool tail = useTailEditArea();
    if (!head && !tail) return;
    for (const PairPtr& p : _pairs) {
        if (!p->isIgnore()) continue;
        if (head) {
            p->setHeadEdit(p->origString(), false);
        } else {
            p->setTailEdit(p->origString(), false);
        }
    }
}

QString TUDocument::editModeString() const {
    // Verification wins over a language. Index 5 gives "Korean", and an index outside the list
    // falls through to the last return.
    if (__useVerifyTranslation) return QStringLiteral("Verify");
    static const QStringList names = {QStringLiteral("French"),  QStringLiteral("German"),
                                      QStringLiteral("Spanish"), QStringLiteral("Portuguese"),
                                      QStringLiteral("Italian"), QStringLiteral("Korean"),
                                      QStringLiteral("Chinese"), QStringLiteral("ChineseHK")};
    if (__useMultiLang && __indexOfLang >= 0 && __indexOfLang < names.size()) {
        return names.at(__indexOfLang);
    }
    return QStringLiteral("Nomal");
}

namespace {

struct MenuItem {
    const char* key;  // title key (default table); null for a separator
    const char* action;
    int tag;
    bool printShortcut = false;
};

// Looks at the direct entries of the menu and not deeper. An entry without data reads as tag 0, so
// submenus searched for here need a tag other than 0.
QMenu* submenuWithTag(QMenu* menu, int tag) {
    if (!menu) return nullptr;
    for (QAction* a : menu->actions()) {
        if (a->menu() && a->data().toInt() == tag) return a->menu();
    }
    return nullptr;
}

// A null menu is accepted, so updateMenu() can run without a File menu or one of its submenus. The
// action name and the tag are stored on the QAction, as nothing is connected here.
void rebuild(QMenu* menu, const QList<MenuItem>& items) {
    if (!menu) return;
    menu->clear();
    for (const MenuItem& item : items) {
        if (!item.key) {
            menu->addSeparator();
            continue;
        }
        QAction* a = menu->addAction(
            wb::localizedString(QStringLiteral("Localizable"), QString::fromLatin1(item.key)));
        a->setData(item.tag);
        a->setProperty("action", QString::fromLatin1(item.action));
        if (item.printShortcut) a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    }
}

}  // namespace

// Rebuilds three submenus from scratch, found by the tags 13, 9 and 10, so it has to run again
// after the edit mode changes. The European mode is tested before verification, so at most one
// extra entry is added to each.
void TUDocument::updateMenu() {
    QMenu* file = TUDocumentContext::instance().fileMenu;
    const bool euro = __useMultiLang && __useMultiLangEuro;
    const bool verify = __useVerifyTranslation;

    QList<MenuItem> print = {{"Print Side-by-Side Translated Text...", "printDocument:", 0, true},
                             {"Print Translated Text...", "doPrintTranslate:", 0},
                             {"Print Original Text...", "doPrintOriginal:", 0}};
    if (euro) {
        print.append({"Print English Translated Text...", "doPrintEnglishTranslate:", 3});
    } else if (verify) {
        print.append({"Print Verified Translated Text...", "doPrintVerifyTranslate:", 4});
    }
    rebuild(submenuWithTag(file, 13), print);

    // The tag tells apart entries that share one action: "saveText:" gets 0 for translated, 1 for
    // side-by-side, 2 for original, 3 for English and 4 for verified text.
    QList<MenuItem> save = {{"Translated Text...", "saveText:", 0},
                            {"Side-by-Side Translated Text...", "saveText:", 1},
                            {"Original Text...", "saveText:", 2}};
    if (euro) {
        save.append({"English Translated Text...", "saveText:", 3});
    } else if (verify) {
        save.append({"Verified Translated Text...", "saveText:", 4});
    }
    rebuild(submenuWithTag(file, 9), save);

    QList<MenuItem> mail = {{"Translated Text Mail...", "createMailWithText:", 0},
                            {"Original Text Mail...", "createMailWithText:", 2}};
    if (euro) {
        mail.append({"English Translated Text Mail...", "createMailWithText:", 3});
    } else if (verify) {
        mail.append({"Verified Translated Text Mail...", "createMailWithText:", 4});
    }
    // The separator is added after the optional entry, so the table mail stays last in each mode.
    mail.append({nullptr, nullptr, 0});
    mail.append({"Side-by-Side Translated Text Mail...", "createMailWithTableOfPairs:", 0});
    rebuild(submenuWithTag(file, 10), mail);

    if (__pairCon) {
        __pairCon->updateMailToolbarPullDownMenu();
        __pairCon->updateWebSearchToolbarPullDownMenu();
    }
}
