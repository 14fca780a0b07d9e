// TUAppDelegate: validation and the application-wide commands, the recent editors and the
// notifications, the word registration and the translation-memory bridge.
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <algorithm>
#include <QTimer>

#include "wb/alert.h"
#include "wb/app/traboutwindow.h"
#include "wb/app/tuappdelegate.h"
#include "wb/edition.h"
#include "wb/install_paths.h"
#include "wb/string_tables.h"
#include "wb/system_log.h"
#include "wb/transmem_controller.h"
#include "wb/trprogress.h"
#include "wb/tudocument.h"
#include "wb/tudocument_context.h"

namespace wb {

namespace {

// The document whose editor this is; null when none is open.
TUDocument* documentOfEditor(const ::TUPairCon* editor) {
    if (!editor) return nullptr;
    // Editors are matched by address alone, and null entries in the open list are skipped.
    for (TUDocument* d : TUDocumentContext::instance().openDocuments)
        if (d && d->pairCon() == editor) return d;
    return nullptr;
}

}  // namespace

bool TUAppDelegate::isAsian() const { return TUDocument::currentDocument().useMultiLangAsia(); }

// ---- Validation ----

bool TUAppDelegate::validateMenuItem(const QString& selector, int tag) const {
    // The tests run from the widest to the narrowest: a modal session blocks every command, then
    // come the Asian mode, the open translation-memory windows, the presence of single windows,
    // and last the memory commands by tag. An early `false` therefore wins over whatever a later
    // test would allow.
    if (TRModalSession::sharedModalSession().isRunning()) return false;
    const bool asian = isAsian();
    if (asian && wb::editor::TUSelectorIsOneOf(selector, {"showLexbench:", "showSerialTransWindow:", "addSerialTransFile:",
                                    "trstDeleteFiles:", "trstTranslate:", "trstTranslateSelectedFile:",
                                    "trstGenerateHonyakuFileTBarMenu:",
                                    "trstGenerateYakubunFileTBarMenu:",
                                    "trstGenerateBothFileTBarMenu:", "trstStopTranslate:"}))
        return false;
    // The pointers are null until runPortWindow() has run that window once, so a window never
    // opened counts as not visible.
    const bool importVisible = importControllerObj_ && importControllerObj_->isVisible();
    const bool exportVisible = exportControllerObj_ && exportControllerObj_->isVisible();
    if (importVisible || exportVisible) return false;
    if (TransMemController::sharedTransMemController()->isVisibleAllRegWin()) return false;
    // Windows this program does not have yet: their items are disabled, not silent.
    if (selector == QLatin1String("showAppPreference:")) return subsystems_->hasPreferenceWindow();
    if (selector == QLatin1String("showRelayne:")) return subsystems_->hasNetworkSetup();
    if (selector == QLatin1String("showLexbench:")) return subsystems_->hasLexbench();
    // Tags 601 to 615 belong to the translation-memory commands. Any other item that got this far
    // is enabled: tag 600 returns true here, tag 605 goes on to the tests below.
    if (tag < 601 || tag > 615) return true;
    if (asian) return false;
    // The translation-memory commands need the memory's window.
    if (tag != 613 && tag != 614 && !TransMemController::sharedTransMemController()->hasWindow())
        return false;
    switch (tag) {
        case 601:
            return true;
        case 612:
            // Registering everything needs a living current editor to take the sentences from, as
            // well as the memory's own consent.
            return currentTUPairCon() != nullptr &&
                   TransMemController::sharedTransMemController()->canRegisterAll();
        case 613:
            // Import and export are left out of the window test above, so they need only their own
            // controller.
            return !exportVisible && subsystems_->exportController() != nullptr;
        case 614:
            return !importVisible && subsystems_->importController() != nullptr;
        default:  // 602-611, 615
            // These commands stay disabled until the delegate holds a controller, which happens
            // through the controller's notification, tmShowTransMem() or one of the two
            // register-all commands. From then on the controller decides for itself.
            return transMemControllerObj_ && transMemControllerObj_->validateMenuItem(selector, tag);
    }
}

QString TUAppDelegate::bookmarkPaletteItemTitle() const {
    // The title names what the next click will do, so it has to be asked for again after each
    // change of the palette; decorateMenuItem() does that for the menu item.
    return localizedString(QStringLiteral("Bookmark"), subsystems_->bookmarkPaletteVisible()
                                                           ? QStringLiteral("Close BookmarkPalette")
                                                           : QStringLiteral("Show BookmarkPalette"));
}

// ---- Commands ----

bool TUAppDelegate::respondsToSelector(const QString& selector) const {
    if (selector == QLatin1String("openDocument:") || selector == QLatin1String("openRecentDocument:"))
        return subsystems_->hasDocumentController();
    // These are the selectors that performMenuItem() handles, apart from the two open commands
    // above. A new command must be added in both places, or it is either never offered here or
    // answered with false there.
    return wb::editor::TUSelectorIsOneOf(selector,
                   {"showAppPreference:", "showRelayne:", "showAboutPanel:", "checkVersionUpdate:",
                    "launchLexbench:", "showLexbench:", "showDicReference:", "showSweepfindWindow:", "showHideBookmarkPalette:",
                    "showSerialTransWindow:", "addSerialTransFile:", "terminate:", "hide:", "tmShowTransMem:",
                    "tmLikeSearch:", "tmKeywordSearch:", "tmSentenceAgreeSearch:", "tmPerfectAgreeSearch:",
                    "tmStop:", "tmDecision:", "tmTranslate:", "tmTagSet:", "tmTagDelete:", "tmRegist:",
                    "tmDelete:", "tmAllLockRegist:", "tmAllBookmarkRegist:", "tmShowImportWindow:",
                    "tmShowExportWindow:"});
}

void TUAppDelegate::decorateMenuItem(QAction& item) const {
    // The item carries its selector in its data, and that is how an action is matched to a
    // command.
    if (item.data().toString() == QLatin1String("showHideBookmarkPalette:"))
        item.setText(bookmarkPaletteItemTitle());
}

// Returns true when the selector was recognised and handed on, which is not a promise that the
// command did anything: a cancelled quit or an absent Lexbench still gives true. False means an
// unknown selector, or an open command that could not be carried out.
bool TUAppDelegate::performMenuItem(const QString& selector, int tag) {
    // Behind the delegate: the document controller's open panel.
    if (selector == QLatin1String("openDocument:")) {
        if (!subsystems_->hasDocumentController()) return false;
        subsystems_->openDocument();
        return true;
    }
    if (selector == QLatin1String("openRecentDocument:")) {
        // The tag is the position in the recent list. The list is read afresh and may be shorter
        // than when the menu was built, so the range is checked: with three entries, tags 0 to 2
        // are good and 3 returns false.
        const QStringList recent = subsystems_->recentDocuments();
        if (!subsystems_->hasDocumentController() || tag < 0 || tag >= recent.size()) return false;
        subsystems_->openRecentDocument(recent.at(tag));
        return true;
    }
    // The controller the delegate works with comes first, the shared one otherwise. The branches
    // that replace transMemControllerObj_ do not use `tm` afterwards, so the reference is not left
    // pointing at a controller already released.
    TransMemController& tm = transMemControllerObj_ ? *transMemControllerObj_ : transMemController();
    if (selector == QLatin1String("showAppPreference:")) {
        subsystems_->showAppPreference();
    } else if (selector == QLatin1String("showRelayne:")) {
        subsystems_->openNetworkSetup();
    } else if (selector == QLatin1String("showAboutPanel:")) {
        showAboutPanel();
    } else if (selector == QLatin1String("checkVersionUpdate:")) {
        subsystems_->updateCheckWithNonUpdateMessage();
    } else if (selector == QLatin1String("launchLexbench:")) {
        launchLexbench();
    } else if (selector == QLatin1String("showLexbench:")) {
        if (subsystems_->hasLexbench()) subsystems_->showLexbench();
    } else if (selector == QLatin1String("showDicReference:")) {
        subsystems_->showDicReference();
    } else if (selector == QLatin1String("showSweepfindWindow:")) {
        if (subsystems_->sweepfindPresent()) subsystems_->showSweepfindWindow();
    } else if (selector == QLatin1String("showHideBookmarkPalette:")) {
        showHideBookmarkPalette();
    } else if (selector == QLatin1String("showSerialTransWindow:")) {
        subsystems_->showSerialTransWindow();
    } else if (selector == QLatin1String("addSerialTransFile:")) {
        // The window is shown before files are added, so the user sees the list they go into.
        subsystems_->showSerialTransWindow();
        subsystems_->addSerialTransFiles();
    } else if (selector == QLatin1String("terminate:")) {
        terminate();
    } else if (selector == QLatin1String("hide:")) {
        // No application hiding here: the windows go to the task bar.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->isWindow()) w->showMinimized();
    } else if (selector == QLatin1String("tmShowTransMem:")) {
        tmShowTransMem();
    } else if (selector == QLatin1String("tmLikeSearch:")) {
        tm.tmLikeSearch();
    } else if (selector == QLatin1String("tmKeywordSearch:")) {
        tm.tmKeywordSearch();
    } else if (selector == QLatin1String("tmSentenceAgreeSearch:")) {
        tm.tmSentenceAgreeSearch();
    } else if (selector == QLatin1String("tmPerfectAgreeSearch:")) {
        tm.tmPerfectAgreeSearch();
    } else if (selector == QLatin1String("tmStop:")) {
        tm.stopTBarBtn();
    } else if (selector == QLatin1String("tmDecision:")) {
        tm.decisionTBarBtn();
    } else if (selector == QLatin1String("tmTranslate:")) {
        tm.translateTBarBtn();
    } else if (selector == QLatin1String("tmTagSet:")) {
        tm.tagTBarBtn();
    } else if (selector == QLatin1String("tmTagDelete:")) {
        tm.tagDeleteTBarBtn();
    } else if (selector == QLatin1String("tmRegist:")) {
        tm.registTBarBtn();
    } else if (selector == QLatin1String("tmDelete:")) {
        tm.deleteTBarBtn();
    } else if (selector == QLatin1String("tmAllLockRegist:")) {
        tmAllLockRegist();
    } else if (selector == QLatin1String("tmAllBookmarkRegist:")) {
        tmAllBookmarkRegist();
    } else if (selector == QLatin1String("tmShowImportWindow:")) {
        tmShowImportWindow();
    } else if (selector == QLatin1String("tmShowExportWindow:")) {
        tmShowExportWindow();
    } else {
        return false;
    }
    return true;
}

void TUAppDelegate::showAboutPanel() {
    // `__DATE__` is the day on which this source was compiled, so the build number moves only when
    // this source is compiled again.
    subsystems_->showAboutPanel(
        TRAboutBuildNumberString(QStringLiteral(__DATE__), subsystems_->engineVersion()),
        localizedString(QStringLiteral("Product"), QStringLiteral("Application Version")));
}

void TUAppDelegate::launchLexbench() {
    // The translated product name serves both as the program's file name and as the text of the
    // alert, so changing the string table changes what is started.
    const QString name = localizedString(QStringLiteral("Product"), QStringLiteral("Lexbench"));
    // Beside this program first, else by name on the search path; never through a shell.
    const QString beside = executableFolder() + QLatin1Char('/') + name;
    const QFileInfo file(beside);
    const QString program = file.isFile() && file.isExecutable() ? beside : name;
    // The program goes in as a list of one element, so a space in its path does not split it into
    // arguments.
    if (subsystems_->launchProgram({program})) return;
    Alert alert;
    alert.style = Alert::Style::Warning;
    alert.message = localizedString(QStringLiteral("Localizable"),
                                    QStringLiteral("Application launch Error."));
    alert.informativeText = name;
    showAlert(alert);
}

void TUAppDelegate::showHideBookmarkPalette() {
    if (subsystems_->bookmarkPaletteVisible()) {
        subsystems_->hideBookmarkPalette();
    } else {
        subsystems_->showBookmarkPalette();
    }
}

// ---- Recent editors and notifications ----

TUAppDelegate::EditorRef TUAppDelegate::refFor(::TUPairCon* editor) {
    // The window is kept beside the editor because it is a QObject whose end can be noticed, while
    // the editor is held as a plain pointer. A null editor gives an empty reference.
    EditorRef ref;
    if (!editor) return ref;
    ref.editor = editor;
    ref.window = editor->window();
    return ref;
}

// The order is from the least to the most recently used, so last() is the newest. Dead entries are
// skipped but stay in the list until a key or close notification removes them.
QList<::TUPairCon*> TUAppDelegate::recentEditors() const {
    QList<::TUPairCon*> editors;
    for (const EditorRef& r : objTUPairWin_)
        if (r.alive()) editors.append(r.editor);
    return editors;
}

::TUPairCon* TUAppDelegate::currentTUPairCon() const {
    return currentTUPairConObj_.alive() ? currentTUPairConObj_.editor : nullptr;
}

void TUAppDelegate::nameClients() {
    // Only a surviving editor is named; a closing one never is.
    const QList<::TUPairCon*> editors = recentEditors();
    ::TUPairCon* client = editors.isEmpty() ? nullptr : editors.last();
    // When no editor is left the clients are given null on purpose, so that none keeps a pointer
    // to a closed one. Each controller may itself be absent.
    if (transMemControllerObj_) transMemControllerObj_->setClientTUPairConObj(client);
    if (importControllerObj_) importControllerObj_->setClientTUPairConObj(client);
    if (exportControllerObj_) exportControllerObj_->setClientTUPairConObj(client);
}

void TUAppDelegate::tmKeyWindowChangeNotification(::TUPairCon* editor) {
    // A null editor leaves the current reference empty and adds nothing to the list, but dead
    // entries are still removed and the clients named again.
    currentTUPairConObj_ = refFor(editor);
    if (currentTUPairConObj_.alive()) {
        // This has to be asked before the removal below, which would make every editor look new
        // and add another `destroyed` connection at each change of the key window.
        const bool known = std::any_of(objTUPairWin_.begin(), objTUPairWin_.end(),
                                       [editor](const EditorRef& r) { return r.editor == editor; });
        // Removing and appending moves the editor to the end without a duplicate: with A, B, C in
        // the list and A becoming key, the result is B, C, A.
        objTUPairWin_.removeIf([editor](const EditorRef& r) { return r.editor == editor; });
        objTUPairWin_.append(currentTUPairConObj_);
        // An editor that goes without its close notification is dropped all the same.
        if (!known)
            connect(currentTUPairConObj_.window.data(), &QObject::destroyed, this,
                    [this, editor] { tmKeyWindowCloseNotification(editor); });
    }
    objTUPairWin_.removeIf([](const EditorRef& r) { return !r.alive(); });
    nameClients();
}

// Serves both the notification and the window's `destroyed` signal. The closed editor may already
// be gone, so its pointer is only compared and never followed; a second call for the same editor
// finds nothing more to remove. A null editor empties the list.
void TUAppDelegate::tmKeyWindowCloseNotification(::TUPairCon* editor) {
    if (editor) {
        objTUPairWin_.removeIf([editor](const EditorRef& r) { return r.editor == editor || !r.alive(); });
    } else {
        objTUPairWin_.clear();
    }
    const QList<::TUPairCon*> editors = recentEditors();
    // Dead entries went with the removal above, so last() is the newest living editor. After
    // closing C in A, B, C the current one is B.
    currentTUPairConObj_ = editors.isEmpty() ? EditorRef{} : objTUPairWin_.last();
    nameClients();
}

void TUAppDelegate::trSetTransMemControllerNotification(const void* controller) {
    std::shared_ptr<TransMemController> shared = TransMemController::sharedTransMemController();
    // The sender is a bare pointer that gives no ownership. It is used only to check that it is
    // the installed controller, and the reference kept is then a share of that one.
    if (controller && controller == shared.get()) transMemControllerObj_ = shared;
}

void TUAppDelegate::dicRegNotification(const QVariantMap& info) {
    // With only the ghost document there is nothing to register from, so a document is made and
    // the notification posted again. On the second pass currentDocument() is normally the new one,
    // and the request goes on to the timer.
    if (TUDocument::currentDocument().isGhost()) {
        // One new document for the request; a request that still finds none gives up instead
        // of making documents without end.
        if (info.value(QString::fromLatin1(kTRRepostedKey)).toBool()) {
            systemLog(QStringLiteral("TRApp : no document for the word registration"));
            return;
        }
        TUDocument* document = TUDocument::newDocument();
        if (!document) return;
        // This must come before the repost, because the second pass asks for the current document
        // again.
        TUDocument::documentWindowDidBecomeMain(document);
        QVariantMap again = info;
        // The mark travels in the request itself and not in a member, so separate requests cannot
        // disturb each other.
        again.insert(QString::fromLatin1(kTRRepostedKey), true);
        NotificationCenter::defaultCenter().post(QString::fromLatin1(kTRDicRegNotification), nullptr,
                                                 again);
        return;
    }
    // After the poster has finished.
    QTimer::singleShot(10, this, [this, info] { showRegisterWindow(info); });
}

void TUAppDelegate::openPrePanefNotification(const QVariantMap& info) {
    TUDocument& current = TUDocument::currentDocument();
    // Follows the same single retry as dicRegNotification(), but then acts at once without a
    // timer.
    if (current.isGhost()) {
        if (info.value(QString::fromLatin1(kTRRepostedKey)).toBool()) {
            systemLog(QStringLiteral("TRApp : no document for the preference pane"));
            return;
        }
        TUDocument* document = TUDocument::newDocument();
        if (!document) return;
        TUDocument::documentWindowDidBecomeMain(document);
        QVariantMap again = info;
        again.insert(QString::fromLatin1(kTRRepostedKey), true);
        NotificationCenter::defaultCenter().post(QString::fromLatin1(kTROpenPrePanefNotification),
                                                 nullptr, again);
        return;
    }
    // A document without an editor has no pane to show, and the request ends quietly.
    if (::TUPairCon* editor = current.pairCon())
        editor->showDocPreferenceWithLabel(info.value(QString::fromLatin1(kTRPaneLabelKey)).toString());
}

// ---- Word registration ----

void TUAppDelegate::showRegisterWindow(const QVariantMap& info) {
    TUDocument& document = TUDocument::currentDocument();
    // The window becomes the parent of the alert and the dialog; it is null when the document has
    // no editor.
    QObject* window = document.pairCon() ? document.pairCon()->window() : nullptr;
    const QString userDic = subsystems_->writeUserDicDesc();
    if (userDic.isEmpty()) {
        const QString table = QStringLiteral("Localizable");
        Alert alert;
        alert.message = localizedString(table, QStringLiteral("A rewritable user's dictionary isn't set."));
        alert.informativeText = localizedString(table, QStringLiteral("Open dictionary setting DIALOG."));
        alert.buttons = {localizedString(table, QStringLiteral("Set")),
                         localizedString(table, QStringLiteral("Cancel"))};
        alert.window = window;
        // Button 0 is "Set". The settings open 100 ms later, after this method has returned, and
        // the registration is not resumed: the user has to ask for it again.
        if (showAlert(alert) == 0) QTimer::singleShot(100, this, [this] { openPrefPane(); });
        return;
    }
    const bool ej = isModeEJ();
    // While the dialog writes the user dictionary the engine looks words up in the system
    // dictionary alone; its list comes back on every way out, an exception too.
    struct SystemDictionaryOnly {
        TUAppSubsystems* subsystems = nullptr;
        QString remembered;
        // The pointer stays null outside EJ mode, so the destructor then changes nothing.
        ~SystemDictionaryOnly() {
            if (subsystems) subsystems->setDictNameOfCurrent(remembered);
        }
    } guard;
    if (ej) {
        // The list is read before it is replaced below, and the guard is armed only after that. If
        // the reading throws, no empty list is written back.
        guard.remembered = subsystems_->restoredDictNameOfCurrent();
        guard.subsystems = subsystems_;
        subsystems_->setDictNameOfCurrent(QStringLiteral("\tS01"));
    }
    const QString title = localizedString(
        QStringLiteral("DicReg"),
        ej ? QStringLiteral("EJ Dictionary registration") : QStringLiteral("JE Dictionary registration"));
    // A request without a word or a word class gives an empty text and 0. The guard restores the
    // dictionary list as soon as this call returns, so the dialog must have finished by then.
    subsystems_->showRegistrationDialog(title, userDic,
                                        info.value(QString::fromLatin1(kTRWordKey)).toString(),
                                        info.value(QString::fromLatin1(kTRHinshiKey)).toInt(), window);
}

void TUAppDelegate::openPrefPane() {
    // The request goes through the notification and not straight to the editor, so it gets the
    // ghost handling of openPrePanefNotification(). The label follows the translation direction.
    NotificationCenter::defaultCenter().post(
        QString::fromLatin1(kTROpenPrePanefNotification), nullptr,
        {{QString::fromLatin1(kTRPaneLabelKey),
          isModeEJ() ? QStringLiteral("PageLexiconEJ") : QStringLiteral("PageLexiconJE")}});
}

// ---- Translation-memory bridge ----

TransMemController& TUAppDelegate::transMemController() {
    // The installed controller lives as long as it stays installed; the delegate keeps its
    // own reference to the one it works with.
    if (!transMemControllerObj_) return *TransMemController::sharedTransMemController();
    return *transMemControllerObj_;
}

// Import and export windows count as well here, whereas closeTransMemWindow() closes only the
// memory's own window.
bool TUAppDelegate::isTransMemWindowVisible() {
    return (importControllerObj_ && importControllerObj_->isVisible()) ||
           (exportControllerObj_ && exportControllerObj_->isVisible()) ||
           TransMemController::sharedTransMemController()->isWindowVisible();
}

void TUAppDelegate::closeTransMemWindow() {
    std::shared_ptr<TransMemController> tm = TransMemController::sharedTransMemController();
    // Called through the edit-mode hooks when an editor changes to an Asian mode, so it must do
    // nothing when the window is not open.
    if (tm->isWindowVisible()) tm->closeWindow();
}

void TUAppDelegate::tmAllLockRegist() {
    // Taking the shared controller here also means that validateMenuItem() can ask it about the
    // other memory commands from now on.
    transMemControllerObj_ = TransMemController::sharedTransMemController();
    transMemControllerObj_->setClientTUPairConObj(currentTUPairCon());
    // The argument is all that separates the two register-all commands: 0 here, 1 in
    // tmAllBookmarkRegist().
    transMemControllerObj_->tmAllRegist(0);
}

void TUAppDelegate::tmAllBookmarkRegist() {
    transMemControllerObj_ = TransMemController::sharedTransMemController();
    transMemControllerObj_->setClientTUPairConObj(currentTUPairCon());
    transMemControllerObj_->tmAllRegist(1);
}

// The import or export window, remembered in `kept`, run for the current editor.
void TUAppDelegate::runPortWindow(TRTransMemPortWindow* window, TRTransMemPortWindow*& kept) {
    if (!window) return;
    // Remembered before the modal run, since validateMenuItem() and isTransMemWindowVisible() look
    // at it while the window is open. A null window leaves the earlier one in place.
    kept = window;
    // The client and the database list are set before runModal(), which holds this method until
    // the window is done.
    window->setClientTUPairConObj(currentTUPairCon());
    window->setDatabaseListfromPrefernce();
    window->runModal();
}

void TUAppDelegate::tmShowImportWindow() {
    runPortWindow(subsystems_->importController(), importControllerObj_);
}

void TUAppDelegate::tmShowExportWindow() {
    runPortWindow(subsystems_->exportController(), exportControllerObj_);
}

void TUAppDelegate::tmShowTransMem() {
    transMemControllerObj_ = TransMemController::sharedTransMemController();
    TransMemController& tm = *transMemControllerObj_;
    // A window that already has the focus is only shown again, and its texts stay as they are.
    // Otherwise they are replaced by the selected sentence.
    if (tm.isKeyWindow()) {
        tm.showWindow();
        return;
    }
    ::TUPairCon* editor = currentTUPairCon();
    QString original, translation;
    bool translated = false;
    // Without a document window in front, or without an editor and its view, the texts stay empty
    // and the flag false, which clears what an earlier call had set.
    if (TUDocumentContext::instance().currentKeyWindow() && editor && editor->pairView()) {
        ::TUPairView* view = editor->pairView();
        // The start of the selection is the row of the sentence, and the same number finds the
        // pair in the document.
        const int row = int(view->getSelectedSent().location);
        // Kind 3 asks the view for the original and kind 4 for the translation of the same row.
        original = view->pairText(3, row);
        translation = view->pairText(4, row);
        if (TUDocument* document = documentOfEditor(editor))
            if (const TUPair* pair = document->pair(row)) translated = pair->translated();
    }
    // All the contents are in place before the window appears, and the toolbar is updated last so
    // that its buttons match them.
    tm.setOriginalText(original);
    tm.setTranslateText(translation);
    tm.setTranslated(translated);
    tm.setClientTUPairConObj(editor);
    tm.showWindow();
    tm.updateToolbarButton();
}

// ---- Documents ----

QList<TUDocument*> TUAppDelegate::orderedDocuments() const {
    QList<TUDocument*> documents;
    // Keeps the order of the open list and leaves out null entries and the ghost, so the result is
    // empty when the ghost is the only document.
    for (TUDocument* d : TUDocumentContext::instance().openDocuments)
        if (d && !d->isGhost()) documents.append(d);
    return documents;
}

}  // namespace wb
