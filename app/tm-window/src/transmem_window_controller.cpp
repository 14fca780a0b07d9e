/*
 * Drives the translation memory window: it creates the window on first use, decides which commands
 * are possible, and searches, tags, applies, registers and deletes pairs. A search starts in
 * search(), which gathers text, settings and an adapting engine into a request for the worker job,
 * and ends in showOutcome, which fills the table. The memory manager in setup_ is shared, so code
 * that calls it directly takes setup_.lock() and applies a settings list first. programSet_ and
 * settingTranslation_ set text placed by code apart from typing. The callbacks hold this, so the
 * destructor drops the observers and joins the job before the window goes.
 */
#include "wb/tmwindow/transmem_window_controller.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QList>

#include "wb/alert.h"
#include "wb/notification_center.h"
#include "wb/textconv.h"
#include "wb/user_defaults.h"
#include "wb/tmwindow/tm_search_job.h"
#include "wb/tmwindow/tm_window.h"
#include "wb/tmwindow/tm_regist_windows.h"
#include "wb/tmwindow/tm_registration.h"
#include <QAction>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QPlainTextEdit>
#include "wb/string_tables.h"
#include "wb/tmwindow/tm_helpers.h"
#include "wb/tmwindow/tm_result_adapt.h"
#include "wb/document_managers.h"
#include "wb/trbuffers.h"
#include "wb/trpreference.h"
#include "wb/trworkspace.h"
#include "wb/editor_services.h"
#include "wb/tudocument.h"
#include "wb/tudocument_context.h"
#include "wb/tupair.h"
#include "wb/trdocpreference.h"
#include "wb/trprogress.h"
#include "wb/trsentence.h"
#include "wb/tmwindow/tm_decision.h"
#include "wb/tmwindow/tm_tags.h"
#include <QMenuBar>
#include <QSignalBlocker>
#include <QTextCursor>
#include <algorithm>
#include <cstring>

namespace wb::tmwindow {

namespace {

const QString kDataBase = QStringLiteral("TRDataBase");
const QString kPath = QStringLiteral("TRDataBaseItemPath");
const QString kComment = QStringLiteral("TRDataBaseItemComment");
const QString kKind = QStringLiteral("TRDataBaseItemKind");
const QString kName = QStringLiteral("TRDataBaseItemName");

QString localized(const char* key) {
    return localizedString(QStringLiteral("Localizable"), QString::fromLatin1(key));
}

// Null comes back both for a null editor and for one that no open document holds, so callers have
// to handle it.
TUDocument* documentOfEditor(const TUPairCon* editor) {
    if (!editor) return nullptr;
    for (TUDocument* d : TUDocumentContext::instance().openDocuments)
        if (d && d->pairCon() == editor) return d;
    return nullptr;
}

}  // namespace

bool isInsideFolder(const QString& path, const QString& folder) {
    // An empty folder has to be refused here: each path begins with the empty string, so an
    // absolute path would pass the slash test below.
    if (folder.isEmpty()) return false;
    const QString f = QDir::cleanPath(folder);
    const QString p = QDir::cleanPath(path);
    // The character after the folder's name must be a slash: /a/b/c is inside /a/b, but /a/bc and
    // /a/b itself are not. A root folder keeps its slash when cleaned, which the endsWith test
    // covers.
    return p.size() > f.size() && p.startsWith(f) &&
           (f.endsWith(u'/') || p.at(f.size()) == u'/');
}

// setup_ asks for the preferences through a callback at the time it needs them, so a source given
// later to setPreferenceSource is used too. job_ is built from setup_, so setup_ must stay
// declared before job_ in the class.
TransMemWindowController::TransMemWindowController(EditionKind edition)
    : setup_([this] { return getPreferenceObj(); }, edition),
      beep_([] { QApplication::beep(); }),
      job_(std::make_unique<TMSearchJob>(setup_)) {
    QObject::connect(job_.get(), &TMSearchJob::started, [this] { updateToolbarButton(); });
    QObject::connect(job_.get(), &TMSearchJob::finished,
                     [this](const TMSearchOutcome& outcome) { showOutcome(outcome); });
    QObject::connect(job_.get(), &TMSearchJob::ended, [this] { updateToolbarButton(); });
    const TRWorkspace workspace;
    folders_.commonDic = workspace.commonDicFolderPath();
    folders_.userCommon = workspace.userCommonFolderPath();
    folders_.maker = workspace.companyFolderPathWithLocate(1);
    // An editor closing names itself, or nobody when it is the last one open.
    editorClosed_ = NotificationCenter::defaultCenter().observe(
        QStringLiteral("TMKeyWindowCloseNotification"), nullptr, [this](const Notification& n) {
            // Only the editor that the last search was started for matters; the closing of another
            // one leaves the search running.
            if (searchClient_ && (!n.sender || n.sender == searchClient_)) searchClientGone();
        });
    // The focus moving between the editors and the table changes what the toolbar offers.
    for (const char* name : {"TMOriginalTextViewBecomeFirstResponder",
                             "TMTranslateTextViewBecomeFirstResponder",
                             "TMResultTableViewBecomeFirstResponder"})
        focusObservers_.push_back(NotificationCenter::defaultCenter().observe(
            QString::fromLatin1(name), nullptr, [this](const Notification&) { updateToolbarButton(); }));
}

TransMemWindowController::~TransMemWindowController() {
    // The order matters. The observers and the connection to the client's window go first, so that
    // no late notification enters a controller being destroyed. Then the job is joined, as it was
    // built on setup_, and the window goes last, once no search can deliver to it.
    editorClosed_.reset();
    focusObservers_.clear();
    QObject::disconnect(searchClientGone_);
    job_->join();
    window_.reset();
}

void TransMemWindowController::ensureWindow() {
    // The window is built once and kept after closing. The text setters call this too, so a pair
    // can be placed in the editors before the window is first shown.
    if (window_) return;
    window_ = std::make_unique<TransMemWindow>();
    TransMemWindow* w = window_.get();
    // The senders of these connections belong to the window, which this controller owns and
    // destroys before itself, so the captured this stays valid for as long as they can fire.
    QObject::connect(w->agreeAction(), &QAction::triggered, [this] { agreeTBarBtn(); });
    QObject::connect(w->likeAction(), &QAction::triggered, [this] { likeTBarBtn(); });
    QObject::connect(w->keywordAction(), &QAction::triggered, [this] { keywordTBarBtn(); });
    QObject::connect(w->stopAction(), &QAction::triggered, [this] { stopTBarBtn(); });
    QObject::connect(w->deleteAction(), &QAction::triggered, [this] { deleteTBarBtn(); });
    QObject::connect(w->registAction(), &QAction::triggered, [this] { registTBarBtn(); });
    QObject::connect(w->decisionAction(), &QAction::triggered, [this] { decisionTBarBtn(); });
    QObject::connect(w->translateAction(), &QAction::triggered, [this] { translateTBarBtn(); });
    QObject::connect(w->tagAction(), &QAction::triggered, [this] { tagTBarBtn(); });
    QObject::connect(w->tagDeleteAction(), &QAction::triggered, [this] { tagDeleteTBarBtn(); });
    // Typing a translation makes it a human one.
    QObject::connect(w->translationEditor(), &QPlainTextEdit::textChanged, [this] {
        // setTranslateText and replaceEditorText raise settingTranslation_ around their changes to
        // this editor, so a text placed by code does not turn a machine translation into a human
        // one.
        if (!settingTranslation_) human_ = true;
    });
    w->validate = [this](TMCommand command) { return validateCommand(command); };
    for (TMTextView* editor : {w->originalEditor(), w->translationEditor()})
        QObject::connect(editor, &QPlainTextEdit::textChanged, [this, editor] { checkLength(editor); });
    // A double-click copies a hit's sentence into its editor, unchecked, the translation's
    // human-or-machine state unchanged.
    QObject::connect(w->table(), &TMResultTableView::originalChosen, [this](const QString& text) {
        // While programSet_ is above zero, checkLength accepts a text of any length. As a counter
        // it can be raised again inside another change without the inner end switching the check
        // back on.
        ++programSet_;
        window_->originalEditor()->setPlainText(text);
        --programSet_;
    });
    QObject::connect(w->table(), &TMResultTableView::translationChosen,
                     [this](const QString& text) { setTranslateText(text); });
    if (menuInstaller_) menuInstaller_(*w->menuBar());
    // Return: a keyword search from the original, a similar one from the translation (only
    // while no search runs).
    QObject::connect(w->originalEditor(), &TMTextView::returnPressed, [this] {
        if (!isSearching()) keywordTBarBtn();
    });
    QObject::connect(w->translationEditor(), &TMTextView::returnPressed, [this] {
        if (!isSearching()) likeTBarBtn();
    });
    // A closed window's search is never shown; its frames are kept for the next time.
    w->onClose = [this] {
        job_->supersede();
        window_->saveFrames();
        UserDefaults::standard().synchronize();
    };
    w->restoreFrames();
}

void TransMemWindowController::showWindow() {
    ensureWindow();
    // The column choices are read at each showing, so a changed preference takes effect here; the
    // outcome of a search sets them again from its own request.
    if (TRPreference* pref = getPreferenceObj()) {
        const QString mode = QStringLiteral("TRSearchMode");
        window_->table()->updateColumns(pref->boolForSection(mode, QStringLiteral("TRTranslateChkBtn")),
                                        pref->boolForSection(mode, QStringLiteral("TRRegistInfoChkBtn")));
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
    updateToolbarButton();
}

bool TransMemWindowController::isWindowVisible() const { return window_ && window_->isVisible(); }

bool TransMemWindowController::isKeyWindow() const {
    return window_ && window_->isVisible() && window_->isActiveWindow();
}

void TransMemWindowController::closeWindow() {
    if (window_) window_->close();
}

void TransMemWindowController::windowClose() {
    // Waits for the search to end before closing, whereas closeWindow closes at once and leaves
    // the running search to be superseded by onClose.
    job_->join();
    if (window_) window_->close();
}

bool TransMemWindowController::isSearching() const { return job_->isRunning(); }

bool TransMemWindowController::validateMenuItem(const QString&, int tag) const {
    // The numbers are the menu items' tags. 604 and 605 share the condition of the exact search,
    // and a tag not listed is disabled.
    switch (tag) {
    case 602: return validateCommand(TMCommand::Like);
    case 603: return validateCommand(TMCommand::Keyword);
    case 604: case 605: return validateCommand(TMCommand::Agree);
    case 606: return validateCommand(TMCommand::Stop);
    case 607: return validateCommand(TMCommand::Decision);
    case 608: return validateCommand(TMCommand::Translate);
    case 609: return validateCommand(TMCommand::Tag);
    case 610: return validateCommand(TMCommand::TagDelete);
    case 611: return validateCommand(TMCommand::Regist);
    case 615: return validateCommand(TMCommand::Delete);
    default: return false;
    }
}

bool TransMemWindowController::validateCommand(TMCommand command) const {
    // No command is possible while the window is hidden or a modal session runs. The visibility
    // test also makes sure that window_ exists before it is used below.
    if (!isWindowVisible() || TRModalSession::sharedModalSession().isRunning()) return false;
    const bool searching = isSearching();
    const TMTextView* original = window_->originalEditor();
    const TMTextView* focused = window_->focusedEditor();
    switch (command) {
    // A stopped search still ending: a new one waits for it.
    case TMCommand::Agree:
    case TMCommand::Like:
    case TMCommand::Keyword:
        return (!searching || job_->stopAsked()) && !original->toPlainText().isEmpty();
    case TMCommand::Stop: return searching && !job_->stopAsked();
    case TMCommand::Decision: {
        // A pair to write into: the client editor's selected one, which its document holds.
        if (!isKeyWindow() || searching || !client_ || client_->isShowWebSearchOnEditor() ||
            window_->translationEditor()->toPlainText().isEmpty())
            return false;
        // Null here means that the client is no longer the editor of an open document, so there is
        // nothing to write into.
        TUDocument* document = clientDocument();
        const TUPairView* view = client_->pairView();
        if (!document || !view) return false;
        const qsizetype row = view->getSelectedSent().location;
        return row >= 0 && row < document->pairsOfGrid().size();
    }
    case TMCommand::Translate:
        return isKeyWindow() && focused == original && !original->toPlainText().isEmpty();
    case TMCommand::Tag:
    case TMCommand::TagDelete: {
        if (!isKeyWindow() || !focused) return false;
        const QTextCursor cursor = focused->textCursor();
        const QString text = focused->toPlainText();
        // Looks at the start of the selection, the position that tagDeleteTBarBtn hands to
        // removeTag, so the button and the action agree.
        if (command == TMCommand::TagDelete) return isInTag(text, cursor.selectionStart());
        // Without a selection the length is 0, which canSetTag refuses, so the command stays
        // disabled.
        return canSetTag(text, cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart());
    }
    case TMCommand::Regist: return validateRegistTBarBtn();
    // The search owns the manager that deletion uses.
    case TMCommand::Delete: return isKeyWindow() && !searching && window_->selectedRow() >= 0;
    }
    return false;
}

void TransMemWindowController::checkLength(TMTextView* editor) {
    // Each editor has its last accepted text kept, and a change past 1024 SJIS bytes is taken back
    // by restoring it. The limit is in bytes, not characters: 512 kanji at two bytes each just
    // fit, and one more letter is refused. Text placed by code becomes the accepted text whatever
    // its length.
    QString& saved = editor == window_->originalEditor() ? savedOriginal_ : savedTranslation_;
    const QString text = editor->toPlainText();
    if (programSet_ || String2SJIS(text).size() <= 1024) {
        saved = text;
        return;
    }
    {
        // Restoring the text must not emit textChanged, which would enter this method again and
        // mark the translation as human. The window's own refresh misses the change as well, hence
        // the toolbar update at the end.
        const QSignalBlocker quiet(editor);
        editor->setPlainText(saved);
        // setPlainText puts the caret at the start; moving it to the end lets the user go on
        // typing there.
        editor->moveCursor(QTextCursor::End);
    }
    Alert alert;
    alert.message = localized("Trans Mem Title");
    alert.informativeText = localized("Max sentence length error");
    alert.buttons = {localized("OK")};
    showAlert(alert);
    updateToolbarButton();
}

TUDocument* TransMemWindowController::clientDocument() const {
    // There are three outcomes: the document of an open client; null for a client whose document
    // is gone, so that nothing lands in another document; and the current document when there is
    // no client at all.
    if (TUDocument* document = documentOfEditor(client_)) return document;
    return client_ ? nullptr : &TUDocument::currentDocument();
}

void TransMemWindowController::decisionTBarBtn() {
    // The preference check comes first because it opens the settings pane when no memory settings
    // can be read. The command is validated again, since the selection may have changed after the
    // button was enabled.
    if (!preferenceCheck() || !validateCommand(TMCommand::Decision)) return;
    TUDocument* document = clientDocument();
    if (!document || !client_) return;
    applyDecision(*document, *client_, window_->originalEditor()->toPlainText(),
                  window_->translationEditor()->toPlainText());
    updateToolbarButton();
}

void TransMemWindowController::translateTBarBtn() {
    if (!preferenceCheck() || !window_) return;
    const QString original = window_->originalEditor()->toPlainText();
    if (original.isEmpty()) return;
    // Set before the text arrives, because setTranslateText leaves the human-or-machine state as
    // it finds it.
    setStatusTranslateHumanOrMachine(false);
    TUDocument* document = clientDocument();
    TRDocumentTranManager* manager = document ? document->tranManager() : nullptr;
    if (!manager) return;
    TRSentence sentence;
    sentence.setOrigString(original);
    sentence.setTranStatus(0);
    sentence.setTranKind(0);
    // The engine alone: the memory is skipped.
    if (manager->translateSentence(sentence, -1, true) != 0) return;
    setTranslateText(sentence.tranString());
    updateToolbarButton();
}

void TransMemWindowController::tagTBarBtn() {
    if (!window_) return;
    TMTextView* editor = window_->focusedEditor();
    if (!editor) return;
    const QTextCursor cursor = editor->textCursor();
    QString message;
    const std::optional<TagEdit> edit =
        setTag(editor->toPlainText(), cursor.selectionStart(),
               cursor.selectionEnd() - cursor.selectionStart(), &message);
    if (!edit) {
        Alert alert;
        alert.informativeText = message;
        alert.buttons = {editor == window_->originalEditor() ? QStringLiteral("OK") : localized("OK")};
        showAlert(alert);
        return;
    }
    replaceEditorText(editor, *edit);
}

void TransMemWindowController::tagDeleteTBarBtn() {
    if (!window_) return;
    TMTextView* editor = window_->focusedEditor();
    if (!editor) return;
    const std::optional<TagEdit> edit =
        removeTag(editor->toPlainText(), editor->textCursor().selectionStart());
    // Where no tag could be removed the text stays as it is, without an alert.
    if (edit) replaceEditorText(editor, *edit);
}

void TransMemWindowController::replaceEditorText(TMTextView* editor, const TagEdit& edit) {
    // The original's history is cleared (its earlier steps would not fit the tags); the
    // translation's is kept, the change one step of it.
    const bool original = editor == window_->originalEditor();
    // Cleared before the insertion, so that the insertion itself remains as the one step that can
    // be undone.
    if (original) editor->document()->clearUndoRedoStacks();
    QTextCursor cursor(editor->document());
    cursor.select(QTextCursor::Document);
    if (!original) settingTranslation_ = true;
    ++programSet_;
    // Replacing a selection of the whole document keeps the undo history, which setPlainText would
    // drop. programSet_ lets the result pass checkLength, since a tag adds bytes to a text that
    // may already be near the limit.
    cursor.insertText(edit.text);
    --programSet_;
    settingTranslation_ = false;
    // An offset outside the new text is pulled to the nearer end: 12 in a text of 10 characters
    // becomes 10.
    cursor.setPosition(std::clamp(edit.caret, 0, int(edit.text.size())));
    editor->setTextCursor(cursor);
    updateToolbarButton();
}

void TransMemWindowController::setOriginalText(const QString& text) {
    ensureWindow();
    // Setting the same text again keeps the hits and lets a running search finish.
    if (window_->originalEditor()->toPlainText() != text) {
        // Another pair: the running search's hits would be for the old text.
        job_->supersede();
        window_->clearHits();
    }
    ++programSet_;
    window_->originalEditor()->setPlainText(text);
    --programSet_;
    updateToolbarButton();
}

void TransMemWindowController::setTranslateText(const QString& text) {
    ensureWindow();
    // Both guards are needed: settingTranslation_ keeps human_ unchanged, and programSet_ lifts
    // the length limit.
    settingTranslation_ = true;
    ++programSet_;
    window_->translationEditor()->setPlainText(text);
    --programSet_;
    settingTranslation_ = false;
}

void TransMemWindowController::setTranslated(bool translated) {
    // The two are set as opposites here, but typing in the translation later raises human_ alone,
    // so they must not be taken for one flag.
    translated_ = translated;
    human_ = !translated;
}

bool TransMemWindowController::validateRegistTBarBtn() const {
    // A registration sheet already on show blocks a second one. Below, the focus has to be in one
    // of the two editors, so the command goes off while the table has it, and both texts must be
    // filled.
    if (!isKeyWindow() || (registSheet_ && registSheet_->isVisible())) return false;
    const QWidget* focus = window_->focusWidget();
    return (focus == window_->originalEditor() || focus == window_->translationEditor()) &&
           !window_->originalEditor()->toPlainText().isEmpty() &&
           !window_->translationEditor()->toPlainText().isEmpty();
}

void TransMemWindowController::registTBarBtn() {
    if (!preferenceCheck()) return;
    registSheetDialogDisplay();
}

void TransMemWindowController::registSheetDialogDisplay() {
    ensureWindow();
    TRPreference* pref = getPreferenceObj();
    // Stays empty when there is no client or its window is not a widget; getNeedRegistinfo takes
    // that as a case of its own, apart from an empty title.
    std::optional<QString> title;
    if (client_)
        if (auto* w = qobject_cast<QWidget*>(client_->window())) title = w->windowTitle();
    const std::optional<TMRegistInfo> info = getNeedRegistinfo(pref, title, dbNameReader(pref));
    if (!info) return;
    // One sheet, a child of the window, is made and used again. Connecting it only here makes
    // regist() run once per acceptance, however often the sheet has been opened.
    if (!registSheet_) {
        registSheet_ = new TMRegistSheet(window_.get());
        QObject::connect(registSheet_.data(), &QDialog::finished, [this](int code) {
            if (code == QDialog::Accepted) regist();
            updateToolbarButton();
        });
    }
    const QString section = QStringLiteral("TRRegistInfo");
    int flag = pref->intForSection(section, QStringLiteral("TRTransFlagMatrix"));
    // A preference of 0 leaves the choice to human_; another value is passed to the sheet as it
    // stands.
    if (flag == 0) flag = human_ ? TMRegistSheet::kHumanTag : TMRegistSheet::kMachineTag;
    registSheet_->fill(*info, flag);
    // With this preference set the pair is registered at once and the sheet is not opened.
    // regist() reads its values from the sheet's fields, so fill() has to come before it in either
    // case.
    if (pref->boolForSection(section, QStringLiteral("TRRegistConfirmChkBtn"))) regist();
    else registSheet_->open();
    updateToolbarButton();
}

void TransMemWindowController::regist() {
    if (!window_ || !registSheet_) return;
    TMRegistSheet& sheet = *registSheet_;
    // A date that the check refuses is replaced in the field by the current one, so the conversion
    // further down gets a usable text and the sheet shows the date that was stored.
    if (!strDate2timetCheck(sheet.rjstDate()->text())) sheet.rjstDate()->setText(currentDateText());
    TMRegistPair pair;
    pair.original = window_->originalEditor()->toPlainText();
    pair.translation = window_->translationEditor()->toPlainText();
    pair.makePerson = sheet.rjstMakePerson()->text();
    pair.docName = sheet.rjstDocName()->text();
    pair.comment = sheet.rjstComment()->toPlainText();
    pair.date = strDate2timet(sheet.rjstDate()->text());
    // The human button is stored as 1 and any other state of the group as 0.
    pair.info = sheet.rjstTransFlag()->checkedId() == TMRegistSheet::kHumanTag ? 1 : 0;
    TRPreference* pref = getPreferenceObj();
    // A single registration turns on both the check for an existing pair and the success message;
    // tmAllRegist turns both off so that its run is not interrupted for each pair.
    registInto(getCurrentWriteDBPath(pref), pref, pair, true, true);
}

TMDataBaseNameReader TransMemWindowController::dbNameReader(const TRPreference* pref) {
    // The reader keeps this and pref as plain pointers, so it must be used while both are alive;
    // the callers here hand it straight to getNeedRegistinfo. The settings are read at each call
    // rather than kept.
    return [this, pref](const QString& path) -> std::optional<QString> {
        const std::optional<TMSearchSettings> settings =
            pref ? readSearchSettings(*pref, setup_.edition()) : std::nullopt;
        // registIndex is tested before it serves as an index into paths. With no memory to
        // register into, or for a path other than that one, GetDBName reads the name.
        if (!settings || settings->registIndex < 0 ||
            settings->paths[std::size_t(settings->registIndex)] != databasePathForManager(path))
            return GetDBName(path);
        // The memory registered into is open in the program's manager: its header is read
        // there instead of loading the memory's index once more.
        auto held = setup_.lock();
        // apply() returns the failure, so a filled result means that the list could not be applied
        // and the manager must not be asked for the header.
        if (setup_.apply(*settings)) return std::nullopt;
        NTaiyakuDB::HeaderInfo header("", "", 1, 0);
        if (setup_.manager().GetHeaderInfo(header, settings->registIndex) < 0) return std::nullopt;
        // The length is bounded by the array, in case the name fills it without a terminating
        // zero.
        return sjis2unicode(header.name, qsizetype(strnlen(header.name, sizeof header.name)));
    };
}

bool TransMemWindowController::registInto(const QString& dbPath, const TRPreference* pref,
                                          const TMRegistPair& pair, bool chkExsistence,
                                          bool regOkDisp) {
    const std::optional<TMSearchSettings> settings =
        pref ? readSearchSettings(*pref, setup_.edition()) : std::nullopt;
    // Two ways to write: a memory other than the configured one is handed over by its path, while
    // the configured one is written through the manager that already holds it.
    if (!settings || settings->registIndex < 0 ||
        settings->paths[std::size_t(settings->registIndex)] != databasePathForManager(dbPath))
        return tmwindow::regist(dbPath, setup_.edition(), pair, chkExsistence, regOkDisp);
    // The program's manager writes: nothing is loaded again, the written pair is in its index
    // at once, and the library keeps one writer at a time on the file.
    const TMRegistWriter write = [this, &settings](const std::function<int(NTMMgr&)>& call,
                                                   QString& message) {
        // The lock is taken for each write call, not for the whole of regist(), so the manager is
        // free in between. The writer refers to the local settings and must not outlive this
        // method.
        auto held = setup_.lock();
        // Applied at each call, because another user of the manager may have applied a different
        // list since the last one.
        if (const auto failure = setup_.apply(*settings)) {
            message = *failure;
            return -1;
        }
        const int result = call(setup_.manager());
        // The manager's message is fetched while the lock is still held, before another call can
        // replace it.
        if (result < 0)
            message = sjis2unicode(QByteArray::fromStdString(setup_.manager().GetMessage()));
        return result;
    };
    return tmwindow::regist(write, setup_.edition(), pair, chkExsistence, regOkDisp);
}

int TransMemWindowController::askAllReg() {
    // A callback, when set, answers in place of the modal dialog; either way the result is one of
    // the window's button codes.
    if (allRegAsker_) return allRegAsker_(*allRegWin_);
    return allRegWin_->exec();
}

void TransMemWindowController::tmAllRegist(int kind) {
    // Registers a whole set of pairs: kind 0 takes the locked ones that are not ignored, another
    // kind the bookmarked ones. The client is copied first, so that a change of client_ while a
    // dialog is open does not move the run to another editor.
    TUPairCon* editor = client_;
    TUDocument* document = documentOfEditor(editor);
    if (!editor || !document) return;
    // Holding shared pointers keeps the pairs alive through the dialogs, even if the document lets
    // go of one meanwhile.
    QList<std::shared_ptr<TUPair>> pairs;
    if (kind == 0) {
        for (const std::shared_ptr<TUPair>& pair : document->pairs())
            if (pair && pair->isLock() && !pair->isIgnore()) pairs.append(pair);
    } else if (TRBookmarkManager* bookmarks = document->bookmarkManager()) {
        pairs = bookmarks->pairs();
    }
    if (pairs.isEmpty()) {
        TUMessage(editor->window(),
                  QString::fromLatin1(kind == 0 ? "Not lock sentence" : "Not bookmark sentence"),
                  QStringLiteral("Message"));
        return;
    }
    if (!allRegWin_) allRegWin_ = std::make_unique<TMAllRegistWindow>();
    TMAllRegistWindow& win = *allRegWin_;
    const int total = int(pairs.size());
    win.allRegProgressBar()->setRange(0, total);
    win.allRegProgressBar()->setValue(0);
    // Falls back on the preferences of the document being registered, whereas getPreferenceObj
    // falls back on the current document, which may be another one.
    TRPreference* pref = source_ ? source_() : &document->pref();
    const std::optional<TMRegistInfo> info = getNeedRegistinfo(pref, [editor] {
        auto* w = qobject_cast<QWidget*>(editor->window());
        return w ? std::optional<QString>(w->windowTitle()) : std::nullopt;
    }(), dbNameReader(pref));
    if (!info) return;
    const QString dbPath = getCurrentWriteDBPath(pref);

    TUPairView* view = editor->pairView();
    // The selection is remembered because the loop moves it from pair to pair. Editing is ended
    // first and taken up again at the remembered row when the run is over.
    const wb::TextRange selection = view ? view->getSelectedSent() : wb::TextRange{};
    if (view) {
        view->endEditing();
        view->setEmptySelection();
    }
    editor->display();
    allRegRunning_ = true;
    win.allRegTargetStr()->setText(localized(kind == 0 ? "Register:Lock" : "Register:Bookmark"));
    win.allRegRegisterButton()->setText(localized("Register"));
    // The window is used again for each run, and the last page of an earlier one has hidden these
    // buttons.
    for (QPushButton* b : {win.allRegCancelButton(), win.allRegAllButton(),
                           win.allRegNotRegisterButton()})
        b->show();
    const int matrix =
        pref->intForSection(QStringLiteral("TRRegistInfo"), QStringLiteral("TRTransFlagMatrix"));
    const auto humanFlag = [matrix](const TUPair& pair) {
        // With a preference of 0 the pair's own status decides by its bits 8 to 11. A status of
        // 0x123 masked with 0xF00 gives 0x100 and so the flag 0; 0x223 gives 0x200 and the flag 1.
        // A preference of 1 forces the flag 1, and other values force 0.
        if (matrix == 0) return (pair.status() & 0xF00) == 0x100 ? 0 : 1;
        return matrix == 1 ? 1 : 0;
    };
    const auto registPair = [&](const TUPair& pair) {
        TMRegistPair p;
        p.original = pair.origString();
        p.translation = pair.tranString();
        p.makePerson = info->makePerson;
        p.docName = info->docName;
        p.comment = info->comment;
        p.date = info->date;
        p.info = humanFlag(pair);
        registInto(dbPath, pref, p, false, false);
    };

    int count = 0;
    bool registerAll = false, cancelled = false, answered = false;
    for (const std::shared_ptr<TUPair>& pair : pairs) {
        // A pair without a row on the grid is not shown in the editor, but it is still offered and
        // registered.
        const int row = document->gridIndexFromPair(pair.get());
        if (view && row >= 0) {
            editor->jumpTo(TUGrid{kTUColumnOriginal, row}, wb::TextRange{0, 0}, false);
            view->endEditing();
            view->setPairSelection(TUIRect{TUGrid{kTUColumnOriginal, row}, TUGSize{2, 1}});
            editor->display();
        }
        win.allRegPageStr()->setText(
            localized("Register:%d / %d").arg(count + 1).arg(total));
        // Once Register All has been answered, the remaining pairs go through here without a
        // question.
        if (registerAll) {
            win.allRegProgressBar()->setValue(count + 1);
            registPair(*pair);
            ++count;
            continue;
        }
        const int code = askAllReg();
        answered = true;
        if (code == TMAllRegistWindow::kCancel) {
            win.hide();
            cancelled = true;
            break;
        }
        if (code == TMAllRegistWindow::kRegister || code == TMAllRegistWindow::kRegisterAll ||
            code == TMAllRegistWindow::kSkip) {
            win.allRegProgressBar()->setValue(count + 1);
            if (code != TMAllRegistWindow::kSkip) registPair(*pair);
            // Takes effect from the next pair on, since the present one has just been registered
            // above.
            registerAll = code == TMAllRegistWindow::kRegisterAll;
            ++count;
        } else {
            registerAll = false;
        }
    }
    // The last page uses the same window with its register button renamed and the others hidden.
    // It is asked once more only to wait for the user, so the answer is not looked at. A cancelled
    // run has already hidden the window and skips this.
    if (!cancelled && answered) {
        win.allRegProgressBar()->setValue(total);
        win.allRegPageStr()->setText(localized("Register:End"));
        win.allRegRegisterButton()->setText(localized("Close"));
        for (QPushButton* b : {win.allRegCancelButton(), win.allRegAllButton(),
                               win.allRegNotRegisterButton()})
            b->hide();
        askAllReg();
        win.hide();
    }
    allRegRunning_ = false;
    updateToolbarButton();
    if (view) {
        view->setEmptySelection();
        // Editing resumes only if the remembered row still lies within the document; otherwise the
        // selection stays empty.
        if (selection.location >= 0 && selection.location < document->numOfPairs())
            view->startEditing(TUGrid{kTUColumnOriginal, int(selection.location)});
    }
    editor->display();
}

void TransMemWindowController::updateToolbarButton() {
    // Job signals and focus notifications can arrive before the window is first made, and then
    // there is nothing to refresh.
    if (!window_) return;
    window_->setSearching(isSearching());
    window_->updateToolbar();
}

void TransMemWindowController::stopTBarBtn() {
    // This only asks the search to stop. It counts as running until it has ended, and meanwhile
    // stopAsked() turns the Stop button off and the search buttons on.
    job_->stop();
    updateToolbarButton();
}

bool TransMemWindowController::preferenceCheck() { return checkedSettings().has_value(); }

std::optional<TMSearchSettings> TransMemWindowController::checkedSettings() {
    // Gives the settings, or posts a request to open the preferences at the memory page and
    // returns nothing. The commands call it first, so a missing setup leads the user to the place
    // where it can be mended.
    TRPreference* pref = getPreferenceObj();
    if (pref)
        if (std::optional<TMSearchSettings> settings = readSearchSettings(*pref, setup_.edition()))
            return settings;
    NotificationCenter::defaultCenter().post(
        QStringLiteral("TROpenPrePanefNotification"), nullptr,
        {{QStringLiteral("TRPaneLabel"), QStringLiteral("PageMemoryStore")}});
    return std::nullopt;
}

void TransMemWindowController::search(int kind) {
    const std::optional<TMSearchSettings> settings = checkedSettings();
    if (!settings) return;
    // The same rule as in validateCommand, tested again because the Return key in an editor starts
    // a search without asking there.
    if (!window_ || (isSearching() && !job_->stopAsked())) return;
    // Used below without a null check: checkedSettings() yields settings only when there are
    // preferences.
    TRPreference* pref = getPreferenceObj();
    // The request carries its own text, settings and column choices, so what the user changes
    // during the search does not affect it. showOutcome reads the column choices and the settings
    // back from it.
    TMSearchRequest request;
    request.text = window_->originalEditor()->toPlainText();
    if (request.text.isEmpty()) return;
    request.query = String2SJIS(request.text);
    request.kind = kind;
    request.settings = *settings;
    request.bits = searchKindBits(kind, settings->agree, request.text);
    // The language depends on the search bits as well as the text, so the bits have to be set
    // first.
    request.sentLang = searchLanguage(request.text, request.bits, setup_.edition());
    const QString mode = QStringLiteral("TRSearchMode");
    request.showTranslate = pref->boolForSection(mode, QStringLiteral("TRTranslateChkBtn"));
    request.showRegistInfo = pref->boolForSection(mode, QStringLiteral("TRRegistInfoChkBtn"));
    // The engine adapting the hits on the worker: the client's document's (else the current
    // one's). Its window going takes the document's manager with it, so the worker lets it go
    // then; a document of no window but the ghost may go unnoticed and adapts nothing.
    TUDocument* document = documentOfEditor(client_);
    // Unlike clientDocument(), this also falls back on the current document when a client is set
    // but its document is no longer open.
    if (!document) document = &TUDocument::currentDocument();
    TUPairCon* documentEditor = document->pairCon();
    QObject* documentWindow = documentEditor ? documentEditor->window() : nullptr;
    const bool lasting = documentWindow || document == TUDocumentContext::instance().ghostDocument.get();
    std::shared_ptr<SharedTranManager> engine;
    // Without a window there is no signal to tell when the document goes, so only the ghost
    // document lends its manager. For another one the engine holds null, and each translation
    // returns -1.
    if (!documentWindow) {
        engine = std::make_shared<SharedTranManager>(lasting ? document->tranManager() : nullptr);
    } else if (!(engine = engines_.value(documentWindow))) {
        // One per editor window, forgotten as it goes (a search it started may still run).
        engine = std::make_shared<SharedTranManager>(document->tranManager());
        engines_.insert(documentWindow, engine);
        // job_ is the receiver, so the connection ends with the job if the editor's window
        // outlives this controller. The lambda holds the engine itself, which a search in progress
        // may share.
        QObject::connect(documentWindow, &QObject::destroyed, job_.get(),
                         [this, engine, documentWindow] {
                             engine->forget();
                             engines_.remove(documentWindow);
                         });
    }
    request.translate = hitTranslator(engine);
    // The watch on the previous search's client is dropped first; otherwise the closing of that
    // older window would end the new search.
    QObject::disconnect(searchClientGone_);
    // Remembered apart from client_, which can change to another editor while this search is still
    // running.
    searchClient_ = client_;
    searchClientWindow_ = client_ ? client_->window() : nullptr;
    // An editor may also go without its close notification.
    if (searchClientWindow_)
        searchClientGone_ = QObject::connect(searchClientWindow_.data(), &QObject::destroyed,
                                             job_.get(), [this] { searchClientGone(); });
    job_->start(request);
    updateToolbarButton();
}

void TransMemWindowController::searchClientGone() {
    // Both the close notification and the destroyed signal can lead here. The first to arrive cuts
    // the connection and clears the client, so the other finds nothing left to do.
    QObject::disconnect(searchClientGone_);
    searchClient_ = nullptr;
    searchClientWindow_ = nullptr;
    if (!isSearching()) return;
    job_->supersede();
    updateToolbarButton();
}

void TransMemWindowController::showOutcome(const TMSearchOutcome& outcome) {
    if (window_) {
        std::vector<TMResultItem> items;
        items.reserve(outcome.hits.size());
        // Each item gets the shared manager along with its hit, because a hit is later deleted
        // from the memory through its item.
        for (const TaiyakuInfo& hit : outcome.hits) items.emplace_back(hit, setup_.sharedManager());
        window_->table()->updateColumns(outcome.request.showTranslate,
                                        outcome.request.showRegistInfo);
        window_->showHits(std::move(items));
        // Kept for deleteTBarBtn, which has to apply the list these hits were found with and not
        // the one set in the preferences by then.
        shownSettings_ = outcome.request.settings;
    }
    updateToolbarButton();
}

void TransMemWindowController::deleteTBarBtn() {
    if (!window_ || isSearching()) return;
    const int row = window_->selectedRow();
    const TMResultItem* item = window_->item(row);
    if (!item) return;
    Alert question;
    question.message = localized("Delete Title");
    question.informativeText = localized("Delete Confirmation");
    question.buttons = {QObject::tr("OK"), QObject::tr("Cancel")};
    // Zero is the first button, OK; another answer leaves the memory as it is.
    if (showAlert(question) != 0) return;
    QString message;
    // Starts out as a failure, so a list that cannot be applied ends in the alert below with its
    // message.
    int result = -1;
    {
        // The hit belongs to the list its search applied; a translation run may have applied
        // another one since.
        auto held = setup_.lock();
        if (const auto failure = setup_.apply(shownSettings_)) message = *failure;
        else result = item->deleteFromMemory(&message);
    }
    // The row leaves the table only after the memory has reported the deletion. The lock is
    // released by now, so the alert does not keep the manager from others while it waits for the
    // user.
    if (result == 0) {
        window_->removeRow(row);
    } else {
        Alert alert;
        alert.message = localized("Delete Title");
        alert.informativeText = message;
        showAlert(alert);
    }
    updateToolbarButton();
}

int SharedTranManager::translateText(const char* orig, const char* pattern, char* translation,
                                     TRPhrase* origPhrase, TRPhrase* tranPhrase) {
    // The lock is held for the whole translation, so forget() cannot return while the manager is
    // in use. Once it has been forgotten, calls answer -1.
    std::lock_guard hold(mutex_);
    return manager_ ? manager_->translateText(orig, pattern, translation, origPhrase, tranPhrase)
                    : -1;
}

void SharedTranManager::forget() {
    // Called as the editor's window is destroyed. It waits for a translation in progress to end,
    // so the caller may be held up for that long.
    std::lock_guard hold(mutex_);
    manager_ = nullptr;
}

HitTranslator TransMemWindowController::hitTranslator(std::shared_ptr<SharedTranManager> engine) {
    // The translator holds the shared engine, so the engine outlives its entry in engines_ for as
    // long as a request still carries this function.
    return [engine](const std::string& original, const std::string& pattern,
                    std::string& translation, TRPhrase& orgPhrs, TRPhrase& traPhrs) {
        // The engine writes into a plain character buffer, made anew and filled with zeros for
        // each call. The translation is copied out only on a result of 0, so a failed call leaves
        // the caller's text unchanged.
        std::vector<char> out(kTRTextSize, '\0');
        const int result =
            engine->translateText(original.c_str(), pattern.c_str(), out.data(), &orgPhrs, &traPhrs);
        if (result == 0) translation = out.data();
        return result;
    };
}

void TransMemWindowController::setPreferenceSource(std::function<TRPreference*()> source) {
    source_ = std::move(source);
}

TRPreference* TransMemWindowController::getPreferenceObj() const {
    // A source that has been set decides alone: if it returns null, the current document's
    // preferences are not tried, so callers check for null.
    if (source_) return source_();
    return &TUDocument::currentDocument().pref();
}

QString TransMemWindowController::userDatabasePath() const {
    return QDir(folders_.userCommon).filePath(QStringLiteral("user.ty2"));
}

int TransMemWindowController::tmTranslate(const char* orig, char* pattern, TRPhrase* origPhrase,
                                          TRPhrase* tranPhrase, uint16_t* status) {
    return setup_.tmTranslate(orig, pattern, origPhrase, tranPhrase, status);
}

int TransMemWindowController::tmTranslateJEVerify(const char* orig, char* pattern,
                                                  TRPhrase* origPhrase, TRPhrase* tranPhrase,
                                                  uint16_t* status) {
    return setup_.tmTranslateJEVerify(orig, pattern, origPhrase, tranPhrase, status);
}

int TransMemWindowController::setPhraseTagsFromOriginal(const char* orig, const char* pattern,
                                                        TRPhrase* origPhrase,
                                                        TRPhrase* tranPhrase, char* translate) {
    return setup_.setPhraseTagsFromOriginal(orig, pattern, origPhrase, tranPhrase, translate);
}

void TransMemWindowController::checkUserDatabase() {
    const QString path = userDatabasePath();
    // An existing file is left alone, so a user's stored pairs are not replaced by an empty
    // memory. The folder is made before the file, as it may be missing too.
    if (QFileInfo::exists(path)) return;
    QDir().mkpath(folders_.userCommon);
    createNewDataBase(path, localized("DbKindUser"), QString(), 1, 1, 0, 0);
}

void TransMemWindowController::dbCorrect(TRPreference* pref, bool isLaunch) {
    // Rebuilds the numbered list of memories: each record is read, its keys are removed and its
    // path is corrected, then the records whose file exists are written back from 0. With entries
    // 0, 1 and 2 and the file of 1 missing, entry 2 becomes 1, so no gap is left.
    if (!pref) return;
    // The fields stay PlistValue so that an absent one remains null and is not written back as an
    // empty string.
    struct Record {
        PlistValue path, comment, kind, name;
    };
    QList<Record> kept;
    const QStringList systemMemories = {QStringLiteral("meddb"), QStringLiteral("bizdb"),
                                        QStringLiteral("techdb"), QStringLiteral("sysdb")};
    for (int n = 0;; ++n) {
        const QString pathKey = TRPreference::numberedEntry(kPath, n);
        const PlistValue stored = pref->objectForSection(kDataBase, pathKey);
        // The list ends at the first number without a path, so entries behind a gap are not
        // reached. The renumbering below relies on this and leaves no gap.
        if (stored.isNull()) break;
        QString path = stored.toString();
        const QFileInfo info(path);
        const QString last = info.fileName();
        const QString base = info.completeBaseName();
        const QString suffix = info.suffix();
        // Corrects the setting only; no file is moved. For example, meddb.tyd in any folder
        // becomes meddb.ty2 in the common dictionary folder, user.tyd becomes the user memory's
        // path, and a file below the maker's folder becomes one of the same name in the user's
        // folder. The first rule that fits wins, so a system memory below the maker's folder still
        // goes to the common one.
        if (systemMemories.contains(base) &&
            (suffix == QLatin1String("tyd") || suffix == QLatin1String("ty2"))) {
            path = QDir(folders_.commonDic).filePath(base + QStringLiteral(".ty2"));
        } else if (last == QLatin1String("user.tyd")) {
            path = userDatabasePath();
        } else if (isInsideFolder(path, folders_.maker)) {
            path = QDir(folders_.userCommon).filePath(last);
        }
        Record r{PlistValue(path),
                 pref->objectForSection(kDataBase, TRPreference::numberedEntry(kComment, n)),
                 pref->objectForSection(kDataBase, TRPreference::numberedEntry(kKind, n)),
                 pref->objectForSection(kDataBase, TRPreference::numberedEntry(kName, n))};
        // Removed for kept records too, because their numbers may change. A key left behind the
        // shortened list would be read as a further entry next time. The values must have been
        // read into the record before this.
        for (const QString& key : {kPath, kComment, kKind, kName})
            pref->removeObjectForSection(kDataBase, TRPreference::numberedEntry(key, n));
        // Tests the corrected path, so a record whose old file is gone survives if the file exists
        // at its new place. A record dropped here is reported by name, and its keys are already
        // removed.
        if (!QFileInfo::exists(path)) {
            if (beep_) beep_();
            Alert alert;
            alert.message = localized("Translation memory file %@ was not found.")
                                .replace(QStringLiteral("%@"), r.name.toString());
            alert.informativeText = localized("I delete it from translation memory setting.");
            alert.buttons = {localized("OK")};
            showAlert(alert);
            continue;
        }
        kept.append(r);
    }
    for (int n = 0; n < kept.size(); ++n) {
        // The position in the kept list becomes the entry's new number, which preserves the order
        // of the surviving memories.
        const Record& r = kept[n];
        pref->setObject(r.path, kDataBase, TRPreference::numberedEntry(kPath, n));
        if (!r.comment.isNull())
            pref->setObject(r.comment, kDataBase, TRPreference::numberedEntry(kComment, n));
        if (!r.kind.isNull())
            pref->setObject(r.kind, kDataBase, TRPreference::numberedEntry(kKind, n));
        if (!r.name.isNull())
            pref->setObject(r.name, kDataBase, TRPreference::numberedEntry(kName, n));
    }
    if (isLaunch) pref->synchronize();
}

}  // namespace wb::tmwindow
