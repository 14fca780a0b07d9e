#include "wb/app/tuprogram_subsystems.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>

#include "wb/alert.h"
#include "wb/app/traboutwindow.h"
#include "wb/app/trdocument_controller.h"
#include "wb/app/trserial_trans.h"
#include "wb/app/trupdateinfowindow.h"
#include "wb/dictionary/dicname_saver.h"
#include "wb/dictionary/egdic_controller.h"
#include "wb/dictionary/text_helpers.h"
#include "wb/dictionary/trdicmain.h"
#include "wb/dictionary/trdicsearch.h"
#include "wb/dictionary/trlexbench.h"
#include "wb/dictionary/trdicmain_window.h"
#include "wb/document_engine_adapters.h"
#include "wb/edition.h"
#include "wb/editor/trbookmarkmenu.h"
#include "wb/engine_session.h"
#include "wb/prefwindow/trpreferencecontroller.h"
#include "wb/prefwindow/trstylesetupwindowcontroller.h"
#include "wb/system_log.h"
#include "wb/tmwindow/tm_port_windows.h"
#include "wb/tdecoder.h"
#include "wb/trapppreference.h"
#include "wb/trdicmanager.h"
#include "wb/trdocpreference.h"
#include "wb/webaids/dictref/trmorvsrvcontroller.h"
#include "wb/trtransrvcontroller.h"
#include "wb/trworkspace.h"
#include "wb/tudocument.h"
#include "wb/tudocument_context.h"
#include "wb/webaids/webaids_services.h"

namespace wb {

namespace {

TRTranSrvController& holder() {
    if (Edition::current() == EditionKind::EJ) return TRTranSrvControllerEJ::sharedTranSrvController();
    return TRTranSrvControllerJE::sharedTranSrvController();
}

TRDicManager* currentEngineDicManager() {
    auto* adapter = dynamic_cast<TRDicManagerDocumentAdapter*>(currentDicManager());
    return adapter ? &adapter->manager() : nullptr;
}

TRTranManager* currentEngineTranManager() {
    auto* adapter = dynamic_cast<TRTranManagerDocumentAdapter*>(TUDocument::currentDocument().tranManager());
    return adapter ? &adapter->manager() : nullptr;
}

// The registration dialog made ready for a word: title, dictionary name, the document's
// translation manager.
TRDicMain& prepareRegistration(const QString& title, const QString& dicName, const QString& word, int hinshi) {
    TRDicMain& dialog = TRDicMain::sharedInstanse();
    dialog.setWindowTitle(title);
    dialog.setUserDicName(dicName);
    dialog.setTranManager(currentEngineTranManager());
    dialog.setWord(word, hinshi);
    return dialog;
}

// The registration dialog shown as a sheet for the panels that ask for it in one call. The
// engine looks words up in the system dictionary alone until the sheet ends; the caller's end
// runs once, after the list is set back, also when the dialog cannot be shown.
class DicRegDialogSheet : public webaids::TRDicRegSheet {
public:
    void showRegistrationSheet(const QString& title, const QString& dicName, const QString& word, int hinshi,
                               QWidget* parent, End end) override {
        TRDicMain& dialog = TRDicMain::sharedInstanse();
        // The dialog is one per program: a second sheet would take the first one's end.
        if (dialog.isOpen()) {
            if (end) end(0);
            return;
        }
        auto saver = std::make_shared<std::unique_ptr<DicNameSaver>>(
            std::make_unique<DicNameSaver>(TRDicManager::currentDicManager()));
        auto ended = std::make_shared<bool>(false);
        auto finish = [saver, ended, end](int code) {
            if (*ended) return;
            *ended = true;
            saver->reset();
            if (end) end(code);
        };
        try {
            prepareRegistration(title, dicName, word, hinshi).showModalSheet(parent, finish);
        } catch (...) {
            finish(0);
            throw;
        }
        // No window to show: the sheet ends at once.
        if (!dialog.isOpen()) finish(0);
    }
};

}  // namespace

TUProgramSubsystems::TUProgramSubsystems() { TRDicMain::setTranManagerSource(currentEngineTranManager); }

TUProgramSubsystems::~TUProgramSubsystems() {
    serialTrans_.reset();
    prefController_.reset();
    webaids::TRDicRegSheet::install(nullptr);
    ::TRDocPrefController::setFactory({});
    TUDocumentContext& c = TUDocumentContext::instance();
    if (c.managerFactory == managers_.get()) c.managerFactory = nullptr;
}

void TUProgramSubsystems::makeServiceProvider() {
    // Null when another program of this user and edition already serves the requests.
    TRServiceHost::Options options;
    options.startedForRequest = serviceStartedForRequest_;
    options.hasOpenDocuments = [this] { return documents_ && !documents_->documents().empty(); };
    services_ = TRStartServiceHost(std::move(options));
}

void TUProgramSubsystems::releaseServiceProvider() { services_.reset(); }

void TUProgramSubsystems::updateCheck() {
    // At most once a day, asynchronous, silent unless a newer component is offered.
    TRUpdateInfoWindowController::sharedUpdateInfoWindowController().updateCheck();
}

void TUProgramSubsystems::updateCheckWithNonUpdateMessage() {
    TRUpdateInfoWindowController::sharedUpdateInfoWindowController().updateCheckWithNonUpdateMessage();
}

void TUProgramSubsystems::makeWorkspaces() {
    TRWorkspaceEJ::sharedWorkspace();
    TRWorkspaceJE::sharedWorkspace();
    // The registration helpers quote and scan lines as the running edition writes them, and
    // the dictionary tool names dictionaries as the current document's manager does.
    wb::dictionary::setTextEdition(Edition::current() == EditionKind::JE ? wb::dictionary::TextEdition::JE
                                                                         : wb::dictionary::TextEdition::EJ);
    // The registration dialog's window (the editor's Register and the dictionary tool open it).
    TRDicMainWindow::install();
    // The unknown-word batch search registers its words through the dialog as a sheet.
    static DicRegDialogSheet registrationSheet;
    webaids::TRDicRegSheet::install(&registrationSheet);
    EGDicController::setNameProvider([](const QString& path, int kind) {
        TRDicManager* m = currentEngineDicManager();
        return m ? m->nameAtPath(path, kind) : QString();
    });
}

void TUProgramSubsystems::initEngineLock() { InitEngineAccessCriticalSection(); }
void TUProgramSubsystems::exitEngineLock() { ExitEngineAccessCriticalSection(); }

void TUProgramSubsystems::makeDocumentController() {
    // Documents get the managers of the running edition's engine.
    managers_ = std::make_unique<TRDocumentEngineFactory>();
    TUDocumentContext& context = TUDocumentContext::instance();
    context.managerFactory = managers_.get();
    // A ghost document asked for before this point (the menus validate against the current
    // document, which is the ghost while none is open) was made without the engine's managers
    // and would translate nothing: it is made again, with them, at its next use.
    context.ghostDocument.reset();
    // Each document's preference sheet hosts the pane plug-ins.
    wb::prefs::TRDocPrefController::install();
    wb::prefs::TRStyleSetupWindowController::install();
    documents_ = std::make_unique<TRDocumentController>();
}

void TUProgramSubsystems::makePreferenceWindow() {
    prefController_ = std::make_unique<wb::prefs::TRAppPrefController>(&TRAppPreference::sharedInstance());
}

void TUProgramSubsystems::prefPaneWithDescription(const QString& description) {
    if (prefController_) prefController_->prefPaneWithDescription(description);
}

void TUProgramSubsystems::releasePreferenceWindow() { prefController_.reset(); }

void TUProgramSubsystems::showAppPreference() {
    if (prefController_) prefController_->showWindow();
}

void TUProgramSubsystems::configureEngine(const QString& hostName, const QString& homePath,
                                          int timeout) {
    TRTranSrvController& h = holder();
    h.setHostName(hostName);
    h.setHomePath(homePath);
    h.setTimeout(timeout);
}

int TUProgramSubsystems::connectEngine() {
    TRTranSrvController& h = holder();
    // Each program installs its edition's engine before it starts (WorkbenchJE its engine
    // factory): a program without one has nothing to connect, and no question to ask.
    if (!h.tranSrvProxy()) {
        systemLog(QStringLiteral("TRApp : no %1 engine installed").arg(h.serverShortName()));
        return -1;
    }
    return h.connect();
}

void TUProgramSubsystems::disconnectEngine() { holder().disconnect(); }

QString TUProgramSubsystems::engineVersion() {
    return holder().tranSrvProxy() ? holder().version() : QString();
}

// The installed executor's (the program installs TRJEVerifyTransExecutor's at start-up).
void TUProgramSubsystems::launchEJServer() { JEVerifyTransExecutor::launchEJServer(); }

void TUProgramSubsystems::quitEJServerIfNeed() { JEVerifyTransExecutor::quitEJServerIfNeed(); }

bool TUProgramSubsystems::outerDictionaryAvailable() {
    return webaids::dictref::TRMorvSrvController::sharedInstance().isAvailable();
}

void TUProgramSubsystems::initializeOuterDictionary() {
    webaids::dictref::TRMorvSrvController::sharedInstance().initialize();
}

void TUProgramSubsystems::terminateOuterDictionary() {
    webaids::dictref::TRMorvSrvController::sharedInstance().terminate();
}

void TUProgramSubsystems::initDecoder() {
    const QString home = QDir::toNativeSeparators(TRWorkspaceEJ::sharedWorkspace().homePath());
    td_init_ej(home.toLocal8Bit().constData());
}

void TUProgramSubsystems::makeGhostDocument() { TUDocument::ghostDocument(); }

TRPreference* TUProgramSubsystems::ghostPreference() { return &TUDocument::ghostDocument().pref(); }

void TUProgramSubsystems::setDictNameOfCurrent(const QString& list) {
    if (TRDicManager* m = currentEngineDicManager()) m->setDictName(list);
}

QString TUProgramSubsystems::restoredDictNameOfCurrent() {
    TRDicManager* m = currentEngineDicManager();
    return m ? m->restoredDictName() : QString();
}

QString TUProgramSubsystems::writeUserDicDesc() {
    TRDicManager* m = currentEngineDicManager();
    return m ? m->writeUserDicDesc() : QString();
}

void TUProgramSubsystems::dicSearchSetFrameFromReference() {
    TRDicSearchController::setManagerProvider([] { return TUDocument::currentDocument().tranManager(); });
    TRDicSearchController::sharedInstanse().setFrameFromReference();
}

void TUProgramSubsystems::showDicReference() {
    TRDicSearchController& reference = TRDicSearchController::sharedInstanse();
    reference.showWindow();
    reference.show();
    reference.raise();
    reference.activateWindow();
}

bool TUProgramSubsystems::hasLexbench() { return sharedEGDicController() != nullptr; }

void TUProgramSubsystems::showLexbench() {
    if (TRLexbenchWindowController* tool = TRLexbenchWindowController::sharedWindowController()) tool->showWindow();
}

void TUProgramSubsystems::showRegistrationDialog(const QString& title, const QString& userDicName,
                                                 const QString& word, int hinshi, QObject* parentWindow) {
    prepareRegistration(title, userDicName, word, hinshi).showWindow(qobject_cast<QWidget*>(parentWindow));
}

void TUProgramSubsystems::synchronizePreferences() {
    if (!TRAppPreference::sharedInstance().synchronize())
        systemLog(QStringLiteral("TRApp : the preferences cannot be written"));
}

void TUProgramSubsystems::showAboutPanel(const QString& build, const QString& kind) {
    TRAboutWindowController& window = TRAboutWindowController::sharedAboutWindowController();
    window.setupWithBuildNumberStr(build, kind);
    window.show();
    window.raise();
}

bool TUProgramSubsystems::launchProgram(const QStringList& arguments) {
    if (arguments.isEmpty()) return false;
    return QProcess::startDetached(arguments.first(), arguments.mid(1));
}

bool TUProgramSubsystems::bookmarkPaletteVisible() {
    return editor::TRBookmarkPaletteController::sharedPaletteController().isVisible();
}

void TUProgramSubsystems::showBookmarkPalette() {
    editor::TRBookmarkPaletteController::sharedPaletteController().showWindow();
}

void TUProgramSubsystems::hideBookmarkPalette() {
    editor::TRBookmarkPaletteController::sharedPaletteController().hide();
}

void TUProgramSubsystems::showSerialTransWindow() {
    if (!documents_) return;
    if (!serialTrans_) serialTrans_ = std::make_unique<TRSerialTrans>(*documents_);
    serialTrans_->showWindow();
}

void TUProgramSubsystems::addSerialTransFiles() {
    if (!serialTrans_) return;
    const QStringList files = QFileDialog::getOpenFileNames(serialTrans_->window());
    for (const QString& path : files)
        if (TRDocumentController::isValidFile(path, 0)) serialTrans_->addFilePath(path);
}

void TUProgramSubsystems::openDocument() {
    if (documents_) documents_->runOpenPanel(QApplication::activeWindow());
}

QStringList TUProgramSubsystems::recentDocuments() {
    return documents_ ? documents_->recentDocuments() : QStringList();
}

void TUProgramSubsystems::openRecentDocument(const QString& path) {
    // A failure is shown in the controller's one alert, with the file and its reason.
    if (documents_) documents_->openDocument(path);
}

TRTransMemPortWindow* TUProgramSubsystems::importController() {
    if (!import_) import_ = std::make_unique<tmwindow::TMImportWindow>();
    return import_.get();
}

TRTransMemPortWindow* TUProgramSubsystems::exportController() {
    if (!export_) export_ = std::make_unique<tmwindow::TMExportWindow>();
    return export_.get();
}

}  // namespace wb
