// TUPairCon's window side: toolbar, edit-mode commands, validation, commands reaching other
// windows and panes, the window's event rules.
#include "wb/editor/tupaircon_window.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMainWindow>
#include <QShortcut>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "wb/alert.h"
#include "wb/edition.h"
#include "wb/editor/trbookmarkmenu.h"
#include "wb/editor/tuappresponder.h"
#include "wb/editor/trfindctlr.h"
#include "wb/editor/trheaderview.h"
#include "wb/editor/trtoolview.h"
#include "wb/editor/tueditview.h"
#include "wb/editor/tupaircon.h"
#include "wb/editor/tupaircon_translate.h"
#include "wb/editor/tupairwin_toolbar.h"
#include "wb/string_tables.h"
#include "wb/trapppreference.h"
#include "wb/trprogress.h"
#include "wb/tudocument.h"
#include "wb/tudocument_context.h"
#include "wb/tudocument_export.h"

namespace wb::editor {

namespace {

// Borrowed and shared by all windows: whoever installs the services must keep them alive for as
// long as they are set.
TUPairConWindowServices* installedServices = nullptr;

QString message(const QString& key) { return wb::localizedString(QStringLiteral("Message"), key); }
QString mainText(const QString& key) { return wb::localizedString(QStringLiteral("Localizable"), key); }
// A localized format written with "%@" filled with one string.
QString fill(QString format, const QString& value) {
    // A table entry without a mark is returned as it is, because arg() would find nothing to
    // replace and log a warning. With a mark, "Change %@ mode." and "French" give "Change French
    // mode."
    format.replace(QStringLiteral("%@"), QStringLiteral("%1"));
    return format.contains(QLatin1String("%1")) ? format.arg(value) : format;
}

// The language commands by name and their index.
int languageCommandIndex(const QString& selector) {
    // The order is a contract. Positions 0 to 4 are treated as European and 5 to 7 as Asian,
    // TULanguageName lists the languages in the same order, and the position becomes the index
    // given to the mode commands: goToKoreanEditMode: yields 5.
    static const char* const names[] = {"goToFrenchEditMode:",  "goToGermanEditMode:",  "goToSpanishEditMode:",
                                        "goToPortugueseEditMode:", "goToItalianEditMode:", "goToKoreanEditMode:",
                                        "goToChineseEditMode:", "goToChineseHKEditMode:"};
    for (int i = 0; i < 8; ++i)
        if (selector == QLatin1String(names[i])) return i;
    return -1;
}

// The selectors this part performs (the rules of other commands only disable them).
bool isOwnSelector(const QString& s) {
    // validateMenuItem uses this to choose between a final answer and passing the question on. A
    // selector that is not accepted here can be refused by that method but never gets a final yes
    // from it.
    if (languageCommandIndex(s) >= 0) return true;
    if (s == QLatin1String("doSolution:")) return wb::Edition::current() == wb::EditionKind::EJ;
    return TUSelectorIsOneOf(s, {"doTranslate:", "stopTranslate:", "translateAtBookMark:", "goToNormalEditMode:", "goToVerifyEditMode:", "goToEuroLanguageEditMode:",
                        "goToAsiaLanguageEditMode:", "doReffer:", "doRegister:", "doEiwa:", "doWebSearch:",
                        "doRodevura:", "toggleRodevura:", "toggleAnotherInterpret:", "toggleWorkSpace:",
                        "doBatchPhrase:", "doSpeech:", "createMail:", "toggleSidePanel:", "toggleYakugoPane:",
                        "toggleDictPane:", "switchPanes:", "forceOpenDictPane:", "showStyleSetup:",
                        "showDocPreference:", "selectStyleTemplate:", "customize:", "showhide:"});
}

}  // namespace

void TUSetPairConWindowServices(TUPairConWindowServices* services) { installedServices = services; }

namespace {
// The translation driver's requests to the toolbar of the run's window.
class WindowToolbarHooks : public TUTranslateToolbarHooks {
public:
    void changeToolbarItem(TUPairCon& con, const QString& identifier, const QString& action, const QString& label,
                           const QString& imageName) override {
        // The toolbar is looked up at each request, as the window may not have one; the request is
        // then dropped.
        if (TUPairWinToolbar* bar = con.windowPart().toolbar())
            bar->changeToolbarItem(identifier, action, label, imageName);
    }
    void validateVisibleToolbarItems(TUPairCon& con) override {
        if (TUPairWinToolbar* bar = con.windowPart().toolbar()) bar->validateVisibleItems();
    }
};
}  // namespace

void TUInstallWindowToolbarHooks() {
    // A function-local static outlives the runs that use it, and calling this again installs the
    // same object.
    static WindowToolbarHooks hooks;
    TUSetTranslateToolbarHooks(&hooks);
}

// Callers need no null check: until services are installed, or after null was set, a plain
// TUPairConWindowServices object answers with the base class's own behaviour.
TUPairConWindowServices& TUPairConWindowServicesInstance() {
    static TUPairConWindowServices none;
    return installedServices ? *installedServices : none;
}

// An index from 0 to 7 picks its own name, for example 2 for Spanish, and the flag is then
// ignored. Outside that range the flag chooses between the general Euro and Asia words.
QString TULanguageName(int index, bool european) {
    static const char* const names[] = {"French", "German", "Spanish", "Portuguese",
                                        "Italian", "Korean", "Chinese", "ChineseHK"};
    if (index >= 0 && index < 8) return mainText(QString::fromLatin1(names[index]));
    return mainText(european ? QStringLiteral("Euro") : QStringLiteral("Asia"));
}

TUPairConWindow::TUPairConWindow(TUPairCon& con) : con_(con) {}

TRToolView* TUPairConWindow::toolView() const { return toolView_.data(); }

TUPairConWindow::~TUPairConWindow() {
    // The filter sits on the application object, which may already be gone at this point, hence
    // the test.
    if (qApp) qApp->removeEventFilter(this);
    toolbar_.reset();
}

// Meant to run once for a window. Unlike setToolbar it has no guard against a second call, which
// would add another tool strip and connect the signals twice.
void TUPairConWindow::setupWindow() {
    TUPairWin* window = con_.pairWin();
    if (!window) return;
    // The tool strip above the header.
    if (auto* box = qobject_cast<QVBoxLayout*>(window->centralWidget()->layout())) {
        // toolView_ stays null when the central widget's layout is not a vertical box, so later
        // code tests it before use.
        toolView_ = new TRToolView(con_, window->centralWidget());
        box->insertWidget(0, toolView_);
    }
    // The header's pop-up sends the mode commands now that they confirm.
    TRHeaderPopupButton* popup = window->headerView()->modePopup();
    popup->setEnabled(true);
    // The mode is read from the item's data and not from its row, so the rows can be reordered
    // freely. Qt sends activated only for a user's choice, so setting the pop-up from code does
    // not start another mode change.
    connect(popup, &QComboBox::activated, this,
            [this, popup](int index) { modeChosenInHeader(popup->itemData(index).toInt()); });
    // The editor's menu, titled for the edition; the editor takes it once it exists.
    const bool ej = wb::Edition::current() == wb::EditionKind::EJ;
    editorMenu_ = new QMenu(window);
    editorMenu_->setObjectName(QStringLiteral("editorMenu"));
    const struct {
        int tag;
        const char* selector;
        const char* ejKey;
        const char* jeKey;
    } items[] = {{1000, "doReffer:", "EJ Refer Dictionary", "JE Refer Dictionary"},
                 {1001, "doRegister:", "EJ Regist Dictionary", "JE Regist Dictionary"},
                 {1002, "doExample:", nullptr, "JE Example"}};
    // One table serves both editions: an entry without an EJ key is skipped in that edition, which
    // leaves doExample: to the other one.
    for (const auto& it : items) {
        if (ej && !it.ejKey) continue;
        QAction* a = editorMenu_->addAction(mainText(QString::fromLatin1(ej ? it.ejKey : it.jeKey)));
        a->setData(QString::fromLatin1(it.selector));
        a->setProperty("tag", it.tag);
        const QString selector = QString::fromLatin1(it.selector);
        // The state can change between opening the menu and choosing an item, so the command is
        // validated again here. The selector is captured by value because the loop variable is
        // gone by then.
        connect(a, &QAction::triggered, this, [this, selector] {
            if (con_.validateMenuItem(selector, 0)) con_.performMenuItem(selector, 0);
        });
    }
    // Enabling is worked out anew at each opening, since edits, selections and modes change in
    // between.
    connect(editorMenu_, &QMenu::aboutToShow, this, [this] {
        for (QAction* a : editorMenu_->actions())
            a->setEnabled(con_.validateMenuItem(a->data().toString(), a->property("tag").toInt(), a->text()));
    });
    if (TUPairView* view = con_.gridView()) {
        connect(view, &TUPairView::editingStateChanged, this, [this, view] {
            TUEditView* editor = view->editor();
            // The policy doubles as a marker: an editor that already has CustomContextMenu has
            // been wired, so repeated state changes do not connect the menu a second time.
            if (!editor || editor->contextMenuPolicy() == Qt::CustomContextMenu) return;
            editor->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(editor, &QWidget::customContextMenuRequested, this, [this, editor](const QPoint& pos) {
                editorMenu_->popup(editor->mapToGlobal(pos));
            });
        });
    }
    // The toolbar follows what the grid's selection and edit enable.
    if (TUPairView* view = con_.gridView()) {
        // toolbar_ is tested when the signal arrives, because setToolbar may build it after this
        // connection is made.
        connect(view, &TUPairView::editingStateChanged, this, [this] {
            if (toolbar_) toolbar_->validateVisibleItems();
        });
    }
    // Without tracking, Qt reports mouse moves only while a button is held down, and the MouseMove
    // case in eventFilter would miss the rest.
    window->setMouseTracking(true);
    // One filter over the application sees the window's events and the presses in its children.
    qApp->installEventFilter(this);
    const bool enabled = !con_.document().useMultiLangAsia();
    if (toolView_) {
        toolView_->setEnabledStyleItems(enabled);
        toolView_->updateBookmarkPopupPulldown(enabled);
    }
}

void TUPairConWindow::setToolbar() {
    TUPairWin* window = con_.pairWin();
    // A second call keeps the existing toolbar. setupWindow should have run before, because
    // updateStylePopup does nothing while there is no tool strip.
    if (!window || toolbar_) return;
    toolbar_ = std::make_unique<TUPairWinToolbar>(con_, *window);
    updateStylePopup();
}

void TUPairConWindow::editModeDidChange() {
    // The test is for an Asian mode, not for the wider useMultiLang, so a European language mode
    // keeps the style items enabled.
    const bool enabled = !con_.document().useMultiLangAsia();
    if (toolView_) {
        toolView_->setEnabledStyleItems(enabled);
        toolView_->updateBookmarkPopupPulldown(enabled);
    }
    if (toolbar_) toolbar_->validateVisibleItems();
}

// ---- Validation ----

TUPairConValidationState TUPairConWindow::validationState() const {
    // The state is gathered afresh for each question, so no cached copy has to be kept in step
    // with the document, the grid or the services.
    TUPairConValidationState s;
    TUPairConWindowServices& services = TUPairConWindowServicesInstance();
    const TUDocument& d = con_.document();
    s.modalSession = TRModalSession::sharedModalSession().isRunning();
    s.translating = con_.isLoop();
    s.webSearchShown = services.isShowWebSearchOnEditor(con_);
    s.japaneseToEnglish = wb::Edition::current() == wb::EditionKind::JE;
    s.multiLang = d.useMultiLang();
    s.asianMode = d.useMultiLangAsia();
    s.verify = d.useVerifyTranslation();
    s.indexOfLang = d.indexOfLang();
    if (const TUPairView* view = con_.gridView()) {
        s.rowsSelected = view->isAnySelected();
        // An edit counts only if an editor exists and its grid is set. Otherwise the column is -1
        // and no pair is looked up, which makes the rule for columns 3 and 4 fail.
        s.editing = view->editor() != nullptr && !TUIsNilGrid(view->editGrid());
        s.editColumn = s.editing ? view->editGrid().x : -1;
        const TUPair* pair = s.editing ? con_.pairAtRow(view->editGrid().y) : nullptr;
        s.editedPairTranslated = pair && pair->translated();
    }
    const TUSidePanelInfo info = con_.getSidePanelInfo();
    s.sidePanelOpen = con_.isSidePanelOpened();
    s.yakugoPaneShown = info.yakugoVisible;
    s.dictPaneShown = info.dicVisible;
    s.workSpaceShown = services.isShowWorkSpace(con_);
    s.webSearchEngine = services.curWebSearchEngineIndex(con_);
    return s;
}

// There are three answers: false disables the command, true enables it, and an empty optional
// leaves the decision to others. True is given only for selectors that isOwnSelector accepts; for
// the rest the rules can only forbid.
std::optional<bool> TUPairConWindow::validateMenuItem(const QString& selector, int tag, const QString& title) const {
    const TUPairConValidationState s = validationState();
    if (s.modalSession || s.translating) return false;
    QString action = selector;
    int t = tag;
    // A named language command borrows the rule of a general one, and its index replaces the tag
    // passed in: goToKoreanEditMode: becomes goToAsiaLanguageEditMode: with tag 5. The checks with
    // provides and isOwnSelector below still use the original selector.
    if (const int i = languageCommandIndex(selector); i >= 0) {
        action = i < 5 ? QStringLiteral("goToEuroLanguageEditMode:") : QStringLiteral("goToAsiaLanguageEditMode:");
        t = i;
    }
    // Cut, copy and paste stay with the editor and the grid.
    if (TUSelectorIsOneOf(selector, {"cut:", "copy:", "paste:"})) return std::nullopt;
    if (!TUPairConWindowServicesInstance().provides(selector)) return false;
    const TUItemValidation v = TUValidatePairConMenuItem(s, action, t, title);
    if (isOwnSelector(selector)) return v.enabled;
    if (!v.enabled) return false;
    return std::nullopt;
}

// Sets only title and tick; enabling is the task of validateMenuItem. The language commands need
// the same mapping as there, because their tick depends on comparing the tag with the document's
// language index.
void TUPairConWindow::decorateMenuItem(QAction& item) const {
    const QString selector = item.data().toString();
    int tag = item.property("tag").toInt();
    QString action = selector;
    if (const int i = languageCommandIndex(selector); i >= 0) {
        action = i < 5 ? QStringLiteral("goToEuroLanguageEditMode:") : QStringLiteral("goToAsiaLanguageEditMode:");
        tag = i;
    }
    const TUItemValidation v = TUValidatePairConMenuItem(validationState(), action, tag, item.text());
    // Both values are optional: a command without a rule for its title or tick keeps the text and
    // state the item already has.
    if (v.title) item.setText(*v.title);
    if (v.checked) {
        item.setCheckable(true);
        item.setChecked(*v.checked);
    }
}

bool TUPairConWindow::validateToolbarItem(const QString& action, int tag) const {
    const TUPairConValidationState s = validationState();
    // The toolbar rules come first and can only refuse. A pass still has to be confirmed by
    // validateMenuItem, apart from the two exceptions that follow.
    if (!TUValidatePairConToolbarItem(s, action, tag)) return false;
    // This return must stay ahead of validateMenuItem, which refuses everything during a
    // translation and would disable the stop item as well.
    if (s.translating) return true;  // the stop item
    // The spelling guesses have a toolbar rule of their own.
    if (action == QLatin1String("showGuessPanel:")) {
        const TUPairView* view = con_.gridView();
        return view && view->editor() && view->validateToolbarItem(action);
    }
    // A command nobody answers stays disabled.
    return con_.validateMenuItem(action, tag);
}

// Runs a command without asking whether it is allowed; the menu handler in setupWindow and
// pairViewDoCommandBySelector validate first. The result says whether the selector was known, not
// whether the command succeeded: what createMail returns, for instance, is dropped.
bool TUPairConWindow::performMenuItem(const QString& selector, int tag) {
    // doExample: and doSolution: depend on the edition. Where they do not apply, they run through
    // to the last branch and are reported as unknown.
    const bool ej = wb::Edition::current() == wb::EditionKind::EJ;
    if (const int i = languageCommandIndex(selector); i >= 0) {
        if (i < 5) goToEuroLanguageEditMode(i);
        else goToAsiaLanguageEditMode(i);
    } else if (selector == QLatin1String("doTranslate:")) {
        con_.doTranslate(tag);
    } else if (selector == QLatin1String("stopTranslate:")) {
        con_.stopTranslate();
    } else if (selector == QLatin1String("translateAtBookMark:")) {
        con_.translateAtBookMark();
    } else if (selector == QLatin1String("goToNormalEditMode:")) {
        goToNormalEditMode();
    } else if (selector == QLatin1String("goToVerifyEditMode:")) {
        goToVerifyEditMode();
    } else if (selector == QLatin1String("goToEuroLanguageEditMode:")) {
        goToEuroLanguageEditMode(tag);
    } else if (selector == QLatin1String("goToAsiaLanguageEditMode:")) {
        goToAsiaLanguageEditMode(tag);
    } else if (selector == QLatin1String("doReffer:")) {
        doReffer();
    } else if (selector == QLatin1String("doRegister:")) {
        doRegister();
    } else if (selector == QLatin1String("doEiwa:")) {
        doEiwa();
    } else if (selector == QLatin1String("doExample:") && !ej) {
        doExample();
    } else if (selector == QLatin1String("doWebSearch:")) {
        doWebSearch(tag);
    } else if (selector == QLatin1String("doRodevura:")) {
        doRodevura();
    } else if (selector == QLatin1String("toggleRodevura:")) {
        toggleRodevura();
    } else if (selector == QLatin1String("toggleAnotherInterpret:")) {
        toggleAnotherInterpret();
    } else if (selector == QLatin1String("doSolution:") && ej) {
        doSolution();
    } else if (selector == QLatin1String("toggleWorkSpace:")) {
        toggleWorkSpace();
    } else if (selector == QLatin1String("doBatchPhrase:")) {
        doBatchPhrase();
    } else if (selector == QLatin1String("doSpeech:")) {
        doSpeech();
    } else if (selector == QLatin1String("createMail:")) {
        createMail();
    } else if (selector == QLatin1String("toggleSidePanel:")) {
        toggleSidePanel();
    } else if (selector == QLatin1String("toggleYakugoPane:")) {
        toggleYakugoPane();
    } else if (selector == QLatin1String("toggleDictPane:")) {
        toggleDictPane();
    } else if (selector == QLatin1String("switchPanes:")) {
        switchPanes();
    } else if (selector == QLatin1String("forceOpenDictPane:")) {
        forceOpenDictPane();
    } else if (selector == QLatin1String("showStyleSetup:")) {
        TUPairConWindowServicesInstance().showStyleSetup(con_);
    } else if (selector == QLatin1String("showDocPreference:")) {
        con_.showDocPreferenceWithLabel(QString());
    } else if (selector == QLatin1String("selectStyleTemplate:")) {
        selectStyleTemplate(tag);
    } else if (selector == QLatin1String("customize:")) {
        if (toolbar_) toolbar_->customize();
    } else if (selector == QLatin1String("showhide:")) {
        if (toolbar_) toolbar_->showhide();
    } else {
        return false;
    }
    // The command may have changed what the toolbar rules depend on, so the items are checked
    // again after each handled command.
    if (toolbar_) toolbar_->validateVisibleItems();
    return true;
}

// Selectors arriving this way carry no tag, so 0 is used for both steps. False means the command
// was refused or not known.
bool TUPairConWindow::pairViewDoCommandBySelector(const QString& selector) {
    TUPairView* view = con_.gridView();
    if (!view) return false;
    if (!con_.validateMenuItem(selector, 0)) return false;
    return con_.performMenuItem(selector, 0);
}

// ---- Edit-mode commands ----

void TUPairConWindow::resetHeader() {
    // Puts the pop-up back to the mode the document really has, which is needed after a refusal
    // because the pop-up already shows the user's new choice.
    if (TUPairWin* window = con_.pairWin()) window->headerView()->setEditMode(con_.documentEditMode());
}

void TUPairConWindow::confirmModeChange(int mode, const QString& title, const QString& text) {
    wb::Alert alert;
    alert.message = title;
    alert.informativeText = text;
    alert.buttons = {mainText(QStringLiteral("YES")), mainText(QStringLiteral("Cancel"))};
    // The answer is the position of the pressed button, so 0 is YES. Any other answer leaves the
    // document alone and restores the header.
    if (wb::showAlert(alert) == 0) {
        con_.changeEditMode(mode);
    } else {
        resetHeader();
    }
}

void TUPairConWindow::goToNormalEditMode() {
    const TUDocument& d = con_.document();
    // With neither a second language nor verification in use, the normal mode is already on and
    // there is nothing to ask.
    if (!d.useMultiLang() && !d.useVerifyTranslation()) return;
    const QString title = message(QStringLiteral("Change Standard mode."));
    QString text = message(QStringLiteral("Are you OK that your editing mode will change to Normal mode?"));
    if (d.useMultiLang() && d.useHeadEditArea()) {
        // This case has its own question with three answers and returns at its end, so that
        // confirmModeChange does not ask again. If no such text exists, the plain question below
        // is used.
        if (d.hasStringWithEditSideBit(15)) {
            wb::Alert alert;
            alert.message = title;
            alert.informativeText = message(QStringLiteral("Are you OK that these pair sentences are discarded?"));
            alert.buttons = {mainText(QStringLiteral("YES")),
                             fill(message(QStringLiteral("Discard %@")), d.langString()),
                             mainText(QStringLiteral("Cancel"))};
            const int answer = wb::showAlert(alert);
            // Button 0 hands over kTUDeleteAll and button 1 kTUDeleteEuroOnry. Cancel, or any
            // other result, only restores the header.
            if (answer == 0 || answer == 1) {
                wb::PlistDict option;
                option.insert(QLatin1String(kTUDeleteTypeKey),
                              wb::PlistValue(QLatin1String(answer == 0 ? kTUDeleteAll : kTUDeleteEuroOnry)));
                con_.changeEditMode(kTUEditModeNormal, option);
            } else {
                resetHeader();
            }
            return;
        }
    } else if (d.useMultiLang()) {
        // The neutral wording set above stays in place unless there is text that would be lost.
        if (d.hasStringWithEditSideBit(8))
            text = fill(message(QStringLiteral("Are you OK that all %@ are discarded?")), d.langString());
    } else if (d.hasStringWithEditSideBit(8)) {
        text = message(QStringLiteral("Are you OK that all verified sentences are discarded?"));
    }
    confirmModeChange(kTUEditModeNormal, title, text);
}

void TUPairConWindow::goToVerifyEditMode() {
    const TUDocument& d = con_.document();
    if (d.useVerifyTranslation()) return;
    const QString title = message(QStringLiteral("Change to Verify Translation mode."));
    // The warning about discarded text appears only if both tests hold; a multi-language document
    // without such text gets the neutral question.
    const QString text =
        d.useMultiLang() && d.hasStringWithEditSideBit(8)
            ? fill(message(QStringLiteral("Are you OK that all %@ are discarded?")), d.langString())
            : message(QStringLiteral("Are you OK that your editing mode will change to Verification mode?"));
    confirmModeChange(kTUEditModeVerify, title, text);
}

void TUPairConWindow::goToEuroLanguageEditMode(int index) {
    const TUDocument& d = con_.document();
    // Only the language already in use is skipped. Going from one language to another passes
    // through the whole question.
    if (d.useMultiLang() && d.indexOfLang() == index) return;
    // The flag matters only for an index without a name of its own: 9 counts as European and gives
    // the general Euro word.
    const QString name = TULanguageName(index, index < 5 || index > 7);
    const QString title = fill(message(QStringLiteral("Change %@ mode.")), name);
    const QString modeChange = fill(message(QStringLiteral("Are you OK that your editing mode will change to %@ mode?")), name);
    QString text;
    if (wb::Edition::current() == wb::EditionKind::JE) {
        // The order of these tests matters: the first loss that applies supplies the wording, and
        // the sentence saying that contents are kept is reached only if none of them applied.
        if (d.useVerifyTranslation() && d.hasStringWithEditSideBit(8)) {
            text = message(QStringLiteral("Are you OK that all verified sentences are discarded?"));
        } else if (d.useMultiLang() && d.useTailEditArea() && d.hasStringWithEditSideBit(8)) {
            text = fill(message(QStringLiteral("Are you OK that all %@ are discarded?")), d.langString());
        } else if ((index >= 5 || d.useMultiLangAsia()) && d.hasStringWithEditSideBit(4)) {
            // Into or out of an Asian mode every translation is emptied, with no undo: the
            // question says so rather than that the contents are kept.
            text = message(QStringLiteral("Are you OK that all translations are discarded?"));
        } else {
            text = modeChange;
            if (d.hasStringWithEditSideBit(6))
                text += u'\n' + message(QStringLiteral("Current editing contents are kept."));
        }
    } else {
        text = d.hasStringWithEditSideBit(15)
                   ? message(QStringLiteral("Are you OK that these pair sentences are discarded?"))
                   : modeChange;
    }
    // The mode number is the index plus 2, so French (0) becomes mode 2 and Korean (5) mode 7.
    // modeChosenInHeader subtracts the 2 again.
    confirmModeChange(index + 2, title, text);
}

// The shared method tells European from Asian by the index alone, so no separate path is needed.
void TUPairConWindow::goToAsiaLanguageEditMode(int index) { goToEuroLanguageEditMode(index); }

void TUPairConWindow::modeChosenInHeader(int mode) {
    if (mode == kTUEditModeNormal) goToNormalEditMode();
    else if (mode == kTUEditModeVerify) goToVerifyEditMode();
    else if (mode >= 2 && mode <= 6) goToEuroLanguageEditMode(mode - 2);
    else if (mode >= 7 && mode <= 9) goToAsiaLanguageEditMode(mode - 2);
    // Needed on every path: a command that returns early, because its mode is already on, leaves
    // the pop-up showing the choice just made.
    resetHeader();
}

// ---- Commands reaching other windows and panes ----

QString TUPairConWindow::currentWord(bool* fromCorrespondence) const {
    // A marked word in the edited row's original text comes first, then the editor's selection,
    // then an empty string. The flag is cleared at the start, so it ends up true only for a marked
    // word.
    if (fromCorrespondence) *fromCorrespondence = false;
    const TUPairView* view = con_.gridView();
    if (!view) return {};
    if (const TUPair* pair = con_.pairAtRow(view->editGrid().y); pair && !TUIsNilGrid(view->editGrid())) {
        const wb::AttributedText& original = pair->originalString();
        QString word;
        original.enumerateAttribute(QLatin1String(kTUUnderlineAttributeName), {0, original.length()},
                                    [&](const QVariant& value, wb::TextRange r) {
                                        // The enumeration goes on after a match, so the test for
                                        // an empty word is what keeps the first marked run and
                                        // ignores later ones.
                                        if (word.isEmpty() && value.isValid() && value.toInt() != 0)
                                            word = original.text().mid(r.location, r.length);
                                    });
        if (!word.isEmpty()) {
            if (fromCorrespondence) *fromCorrespondence = true;
            return word;
        }
    }
    if (const TUEditView* editor = view->editor(); editor && editor->textCursor().hasSelection())
        return editor->textCursor().selectedText();
    return {};
}

void TUPairConWindow::doReffer() {
    TUPairConWindowServices& services = TUPairConWindowServicesInstance();
    // Without a drawer nothing is opened or looked up, and only the preferences are written.
    if (services.hasDrawer(con_)) {
        services.openDrawer(con_);
        TUSidePanelInfo info = con_.getSidePanelInfo();
        info.opened = true;
        con_.setSidePanelInfo(info);
        // While the web search is shown its selection takes the place of the grid's word. An empty
        // result is passed on as it is.
        const QString word = services.isShowWebSearchOnEditor(con_) ? services.selectedStringOnWebSearch(con_)
                                                                     : currentWord();
        services.referKeyword(con_, word);
    }
    writeSidePanelStateToAppPref();
}

void TUPairConWindow::doRegister() {
    TUPairConWindowServices& services = TUPairConWindowServicesInstance();
    con_.clearMessage();
    bool fromMark = false;
    const QString word = services.isShowWebSearchOnEditor(con_) ? services.selectedStringOnWebSearch(con_)
                                                                : currentWord(&fromMark);
    int hinshi = 0;
    if (fromMark && wb::Edition::current() == wb::EditionKind::EJ) {
        // The first two characters are cut off before the name is looked up in the comma-separated
        // list. An unknown name gives -1, which max raises to 0, so 0 stands for the first entry
        // as well as for no match; the third entry gives 2.
        const QString name = services.currentWordHinshi(con_).mid(2);
        const QStringList names =
            wb::localizedString(QStringLiteral("Product"), QStringLiteral("Hinshi Array")).split(u',');
        hinshi = std::max<qsizetype>(0, names.indexOf(name));
    }
    // The word and the index travel in the dictionary. The sender is null, so observers cannot
    // tell from it which window asked.
    wb::NotificationCenter::defaultCenter().post(
        QStringLiteral("TRDicRegNotification"), nullptr,
        {{QStringLiteral("TRWord"), word}, {QStringLiteral("TRHinshi"), hinshi}});
}

void TUPairConWindow::doEiwa() {
    con_.clearMessage();
    TUMessage(con_.pairWin(), QStringLiteral("NoSupport"), QStringLiteral("Message"));
    QApplication::beep();
}

void TUPairConWindow::doExample() {
    con_.clearMessage();
    TUMessage(con_.pairWin(), QStringLiteral("NoSupport"), QStringLiteral("Message"));
    QApplication::beep();
}

void TUPairConWindow::doWebSearch(int tag) {
    if (con_.isLoop()) return;
    TUPairConWindowServices& services = TUPairConWindowServicesInstance();
    // -1 is the engine in use: it is searched and stored as itself.
    const int engine = tag == -1 ? services.curWebSearchEngineIndex(con_) : tag;
    // The command doubles as a switch. With engine 1 shown, tag 1 or -1 hides the view, while tag
    // 2 starts a search with the other engine.
    if (services.isShowWebSearchOnEditor(con_) && engine == services.curWebSearchEngineIndex(con_)) {
        services.showWebSearchOnEditor(con_, false);
        return;
    }
    // While an edit is open the keyword is the editor's selected text, even if that is empty. The
    // grid supplies it only without an edit and with exactly one cell selected; a larger selection
    // leaves it empty.
    QString keyword;
    if (const TUPairView* view = con_.gridView()) {
        if (const TUEditView* editor = view->editor(); editor && !TUIsNilGrid(view->editGrid())) {
            keyword = editor->textCursor().selectedText();
        } else if (view->pairSelection().sz.w == 1 && view->pairSelection().sz.h == 1) {
            keyword = view->pairText(view->pairSelection().loc.x, view->pairSelection().loc.y);
        }
    }
    services.execWebSearch(con_, engine, keyword);
    // This point is reached only after a search, so hiding the view does not touch the stored
    // engine.
    if (TRAppPreference* pref = TUDocumentContext::instance().appPreference)
        pref->setInt(engine, QLatin1String(kTRWebSearchSection), QLatin1String(kTRSelectedEngineIndexEntry));
    if (toolbar_) toolbar_->updateWebSearchToolbarPullDownMenu();
}

// A hidden work space is always brought up, on the tab asked for; a visible one is hidden if that
// tab is active and switched to it otherwise.
void TUPairConWindow::toggleWorkSpaceTab(const QString& identifier, const char* forceNotification) {
    TUPairConWindowServices& services = TUPairConWindowServicesInstance();
    const bool active = services.activeWorkSpaceIdentifier(con_) == identifier;
    if (!services.isShowWorkSpace(con_)) {
        if (active) {
            // No switch takes place when the tab is already active, so the notification is sent
            // instead. The cast hands observers the sender as the global ::TUPairCon, not as this
            // namespace's class of the same name.
            wb::NotificationCenter::defaultCenter().post(QString::fromLatin1(forceNotification),
                                                         static_cast<::TUPairCon*>(&con_));
        } else {
            services.switchWorkSpace(con_, identifier);
        }
        services.showWorkSpace(con_, true);
    } else if (active) {
        services.showWorkSpace(con_, false);
    } else {
        services.switchWorkSpace(con_, identifier);
    }
}

void TUPairConWindow::doRodevura() {
    TUPairConWindowServices& services = TUPairConWindowServicesInstance();
    const QString id = QStringLiteral("Rodevura");
    // Unlike toggleRodevura, this never hides the work space. Outside the EJ edition the tab is
    // not considered, and the notification is posted at once.
    if (wb::Edition::current() == wb::EditionKind::EJ && services.activeWorkSpaceIdentifier(con_) != id) {
        services.switchWorkSpace(con_, id);
    } else {
        wb::NotificationCenter::defaultCenter().post(QStringLiteral("TURodevuraForceTranslateNotification"),
                                                     static_cast<::TUPairCon*>(&con_));
    }
    if (!services.isShowWorkSpace(con_)) services.showWorkSpace(con_, true);
}

void TUPairConWindow::toggleRodevura() {
    if (wb::Edition::current() == wb::EditionKind::JE) {
        // One pane, no tabs.
        TUPairConWindowServices& services = TUPairConWindowServicesInstance();
        if (services.isShowWorkSpace(con_)) {
            services.showWorkSpace(con_, false);
        } else {
            wb::NotificationCenter::defaultCenter().post(QStringLiteral("TURodevuraForceTranslateNotification"),
                                                         static_cast<::TUPairCon*>(&con_));
            services.showWorkSpace(con_, true);
        }
        return;
    }
    toggleWorkSpaceTab(QStringLiteral("Rodevura"), "TURodevuraForceTranslateNotification");
}

void TUPairConWindow::toggleAnotherInterpret() {
    toggleWorkSpaceTab(QStringLiteral("AnotherInterpret"), "TRAnotherInterpretForceExecuteNotification");
}

void TUPairConWindow::doSolution() {
    TUPairConWindowServices& services = TUPairConWindowServicesInstance();
    const QString id = QStringLiteral("AnotherInterpret");
    // Follows the same course as doRodevura for the other tab. No edition test is needed, since
    // performMenuItem lets doSolution: through only in the EJ edition.
    if (services.activeWorkSpaceIdentifier(con_) != id) {
        services.switchWorkSpace(con_, id);
    } else {
        wb::NotificationCenter::defaultCenter().post(QStringLiteral("TRAnotherInterpretForceExecuteNotification"),
                                                     static_cast<::TUPairCon*>(&con_));
    }
    if (!services.isShowWorkSpace(con_)) services.showWorkSpace(con_, true);
}

void TUPairConWindow::toggleWorkSpace() {
    TUPairConWindowServices& services = TUPairConWindowServicesInstance();
    // Changes visibility alone: the active tab stays, and no forced run is requested as the two
    // tab commands do.
    services.showWorkSpace(con_, !services.isShowWorkSpace(con_));
}

void TUPairConWindow::doBatchPhrase() { TUPairConWindowServicesInstance().openBatchPhrase(con_); }

void TUPairConWindow::doSpeech() {
    TUPairView* view = con_.gridView();
    if (!view) return;
    // The position must be read first, because the lines below clear the selection and end the
    // edit it comes from. A selection takes precedence over an open edit.
    TUGrid g = view->isAnySelected() ? view->pairSelection().loc : view->editGrid();
    con_.clearMessage();
    view->setEmptySelection();
    view->endEditing();
    // With neither a selection nor an edit the grid is nil; speaking then starts without an editor
    // being opened.
    if (!TUIsNilGrid(g)) view->startEditing(g, nullptr);
    con_.startSpeaking();
}

bool TUPairConWindow::createMail() {
    const QString body = ::makeTranText(con_.document());
    // All three values go into one arg() call, which fills the marks in a single pass; with
    // chained calls, percent sequences in the encoded body could be taken for marks. A body "a b"
    // gives "mailto:?&BODY=a%20b".
    const QString url = QStringLiteral("mailto:%1?%2&%3")
                            .arg(QString(), QString(),
                                 QStringLiteral("BODY=") + QString::fromLatin1(QUrl::toPercentEncoding(body)));
    TUMailHandOff& handOff = TUMailHandOff::shared();
    // A launch function that is not set counts as a failure and leads to the same alert as a
    // launch that did not work.
    const bool opened = handOff.launch && handOff.launch(QStringLiteral("xdg-open"), {url});
    if (!opened) {
        // The desktop could not open the address: say so rather than do nothing.
        wb::Alert alert;
        alert.message = wb::localizedString(QStringLiteral("Error"), QStringLiteral("Mail creation error title"));
        alert.informativeText =
            wb::localizedString(QStringLiteral("Error"), QStringLiteral("Common Mail creation error message"));
        wb::showAlert(alert);
    }
    return opened;
}

void TUPairConWindow::toggleSidePanel() {
    con_.toggleSidePanel();
    TUSidePanelInfo info = con_.getSidePanelInfo();
    // The flag is read back after the toggle and not simply flipped, so the stored record follows
    // the panel's actual state.
    info.opened = con_.isSidePanelOpened();
    con_.setSidePanelInfo(info);
    writeSidePanelStateToAppPref();
}

void TUPairConWindow::toggleYakugoPane() {
    TUSidePanelInfo info = con_.getSidePanelInfo();
    info.yakugoVisible = !info.yakugoVisible;
    // The record must be stored before placeSidePanes, which receives only con_ and no flags.
    // toggleDictPane and switchPanes keep the same order.
    con_.setSidePanelInfo(info);
    TUPairConWindowServicesInstance().placeSidePanes(con_);
    writeSidePanelStateToAppPref();
}

void TUPairConWindow::toggleDictPane() {
    TUSidePanelInfo info = con_.getSidePanelInfo();
    info.dicVisible = !info.dicVisible;
    con_.setSidePanelInfo(info);
    TUPairConWindowServicesInstance().placeSidePanes(con_);
    writeSidePanelStateToAppPref();
}

void TUPairConWindow::switchPanes() {
    TUSidePanelInfo info = con_.getSidePanelInfo();
    // Only the order of the two panes changes; their visibility is left alone.
    info.yakugoUpper = !info.yakugoUpper;
    con_.setSidePanelInfo(info);
    TUPairConWindowServicesInstance().placeSidePanes(con_);
    writeSidePanelStateToAppPref();
}

void TUPairConWindow::forceOpenDictPane() {
    // Going through toggleDictPane brings the layout and the preferences along. The test makes a
    // repeated call harmless, as it would otherwise close the pane again.
    if (!con_.getSidePanelInfo().dicVisible) toggleDictPane();
}

void TUPairConWindow::writeSidePanelStateToAppPref() {
    TRAppPreference* pref = TUDocumentContext::instance().appPreference;
    // Without a preference object the panel's state simply is not stored.
    if (!pref) return;
    const TUSidePanelInfo info = con_.getSidePanelInfo();
    const QString section = QLatin1String(kTRSidePanelStateSection);
    pref->setBool(info.opened, section, QStringLiteral("Opened"));
    pref->setBool(info.yakugoVisible, section, QStringLiteral("YakugoVisible"));
    pref->setBool(info.dicVisible, section, QStringLiteral("DicVisible"));
    pref->setBool(info.yakugoUpper, section, QStringLiteral("YakugoUpper"));
    // The size goes along with the flags, so one call stores the whole record; a resize alone uses
    // just the smaller method.
    writeSidePanelSizeToAppPref();
}

void TUPairConWindow::writeSidePanelSizeToAppPref() {
    TRAppPreference* pref = TUDocumentContext::instance().appPreference;
    if (!pref) return;
    const TUSidePanelInfo info = con_.getSidePanelInfo();
    const QString section = QLatin1String(kTRSidePanelStateSection);
    // The conversion cuts off the fraction: a width of 240.7 is stored as 240.
    pref->setInt(int(info.width), section, QStringLiteral("DrawerContentSizeWidth"));
    pref->setInt(int(info.height), section, QStringLiteral("DrawerContentSizeHeight"));
}

QSizeF TUPairConWindow::drawerWillResizeContents(const QSizeF& size) {
    TUSidePanelInfo info = con_.getSidePanelInfo();
    info.width = size.width();
    info.height = size.height();
    con_.setSidePanelInfo(info);
    writeSidePanelSizeToAppPref();
    // Returning the size unchanged accepts the resize as requested.
    return size;
}

void TUPairConWindow::windowDidBecomeKey() {
    TUDocument& d = con_.document();
    // Comes before the notification below, so observers are called only after the document has set
    // its mode.
    d.setModeAndDict();
    con_.updateFileMenu();
    wb::NotificationCenter::defaultCenter().post(QStringLiteral("TMKeyWindowChangeNotification"),
                                                 static_cast<::TUPairCon*>(&con_));
    TRBookmarkPaletteController::updateBookmarkList();
    if (TRAppPreference* pref = TUDocumentContext::instance().appPreference) {
        // Each activation overwrites this entry, so the mode of a window activated later replaces
        // that of an earlier one.
        pref->setObject(wb::PlistValue(d.editModeString()), QLatin1String(kTUEditModeSection),
                        QLatin1String(kTUEditModeEntry));
    }
    if (toolbar_) toolbar_->validateVisibleItems();
}

void TUPairConWindow::windowWillClose() {
    bool othersOpen = false;
    // Hidden pair windows and the closing one do not count. When no other is left, the sender is
    // null, which lets observers recognize the closing of the last window.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != con_.pairWin() && qobject_cast<TUPairWin*>(w) && w->isVisible()) othersOpen = true;
    }
    wb::NotificationCenter::defaultCenter().post(QStringLiteral("TMKeyWindowCloseNotification"),
                                                 othersOpen ? static_cast<::TUPairCon*>(&con_) : nullptr);
}

// ---- Window ----

bool TUPairConWindow::searchFor(const QString& text, bool forward, bool caseSensitive) {
    TUPairConWindowServices& services = TUPairConWindowServicesInstance();
    if (services.isShowWebSearchOnEditor(con_)) return services.searchOnWebSearch(con_, text, forward, caseSensitive);
    // Both flags are inverted for findString: a forward, case-sensitive search passes false and
    // false.
    return con_.findString(text, !forward, !caseSensitive);
}

bool TUPairConWindow::searchUsingToolbarSearchField(const QString& text, bool shift) {
    // Returning here keeps the previous find string, since an empty text would otherwise replace
    // it.
    if (text.isEmpty()) return false;
    const bool found = searchFor(text, !shift, true);
    // The text is stored even when nothing was found, and this must happen before the find
    // controller loads it from there.
    TRSetFindPasteboardString(text);
    TRFindCtlr::sharedInstance().loadFindStringFromPasteboard();
    return found;
}

void TUPairConWindow::closeYakugoPanel() {
    // The flag drops first, so a press that arrives while the panel is being closed is no longer
    // swallowed by eventFilter.
    yakugoPanelOpened_ = false;
    TUPairConWindowServicesInstance().closeYakugoPanel(con_);
}

void TUPairConWindow::updateStylePopup() {
    if (toolView_) toolView_->fillStylePopup(con_.document().styleManager().styleTemplateNameArray(),
                                             con_.document().styleManager().selectedStyleTemplateIndex());
}

void TUPairConWindow::selectStyleTemplate(int index) {
    TUDocument& d = con_.document();
    // Must come first: updateStylePopup reads the selected index back from the style manager, and
    // the refresh notification is sent once the new template is in place.
    d.applyStyleTemplateAtIndex(index);
    updateStylePopup();
    con_.syncSidePanel();
    wb::NotificationCenter::defaultCenter().post(QString::fromLatin1(kTRWorkSpaceRefreshActiveViewNotification),
                                                 static_cast<::TUPairCon*>(&con_));
}

// Because the filter is installed on the application, it is called for other objects too and not
// only for the window. Returning true swallows an event, false lets it go on to its receiver.
bool TUPairConWindow::eventFilter(QObject* watched, QEvent* event) {
    TUPairWin* window = con_.pairWin();
    if (!window) return false;
    const QEvent::Type type = event->type();
    // isWidgetType has to be tested before the cast, since objects that are not widgets also pass
    // through here. The double click is listed because Qt sends it in place of the second press.
    if (yakugoPanelOpened_ &&
        (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == window && QApplication::applicationState() == Qt::ApplicationActive) {
        // A press while the word list is open only closes it.
        closeYakugoPanel();
        return true;
    }
    if (watched != window) return false;
    switch (type) {
        case QEvent::MouseMove:
            TUPairConWindowServicesInstance().handleMouseMoved(con_);
            break;
        case QEvent::WindowStateChange:
            if (TUPairView* view = con_.gridView()) con_.pairViewDidResize(*view);
            window->update();
            break;
        case QEvent::ActivationChange:
            // Qt sends this event when the window loses activation as well, so only the gain is
            // acted on.
            if (window->isActiveWindow()) windowDidBecomeKey();
            break;
        case QEvent::Close: {
            // The close may still be refused by the save review: act once the window is gone.
            QPointer<TUPairWin> guard(window);
            // The zero timer runs once the close event has been dealt with, when the window is
            // either hidden or still visible after a refusal. The guard turns null if the window
            // is deleted meanwhile, and passing this as context cancels the call if this object
            // goes first.
            QTimer::singleShot(0, this, [this, guard] {
                if (!guard || guard->isVisible()) return;
                con_.clearYakugoDataSource();
                con_.forceStopCurrentTask();
                TUDocument& d = con_.document();
                // Running display and colour updates are stopped before windowWillClose announces
                // the closing to observers.
                if (d.nowAsyncDisplayPairs()) d.forceStopDisplayPairsAsync();
                if (d.nowAsyncUpdatePairsTextColor()) d.forceStopUpdatePairsTextColorAsync();
                windowWillClose();
                TRBookmarkPaletteController::updateBookmarkList();
            });
            break;
        }
        default:
            break;
    }
    return false;
}

}  // namespace wb::editor

// ---- TUPairCon's side ----

namespace wb::editor {

void TUPairCon::updateStylePopup() {
    // Without a window part the request is dropped; setToolbar fills the list by itself later.
    if (windowPart_) windowPart_->updateStylePopup();
}

void TUPairCon::updateMailToolbarPullDownMenu() {
    if (windowPart_ && windowPart_->toolbar()) windowPart_->toolbar()->updateMailToolbarPullDownMenu();
}

void TUPairCon::updateWebSearchToolbarPullDownMenu() {
    if (windowPart_ && windowPart_->toolbar()) windowPart_->toolbar()->updateWebSearchToolbarPullDownMenu();
}

bool TUPairCon::validateToolbarItem(const QString& selector, int tag) const {
    // Without a window part every toolbar item counts as disabled.
    return windowPart_ && windowPart_->validateToolbarItem(selector, tag);
}

void TUPairCon::decorateMenuItem(QAction& item) const {
    // Application fall-through: the application titles its own items.
    if (TUApplicationResponder* app = TUApplicationResponderFor(item.data().toString())) {
        app->decorateMenuItem(item);
        return;
    }
    if (windowPart_) windowPart_->decorateMenuItem(item);
}

}  // namespace wb::editor
