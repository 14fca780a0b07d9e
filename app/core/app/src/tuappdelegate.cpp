// TUAppDelegate: creation, launch and quit in their fixed order, the mode queries, the
// network set-up and the Services hand-over.
#include "wb/app/tuappdelegate.h"

#include <QApplication>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QFontDatabase>
#include <QTimer>

#include "wb/app/document_arguments.h"
#include "wb/app/trdocument_controller.h"
#include "wb/edition.h"
#include "wb/server_services.h"
#include "wb/system_log.h"
#include "wb/trapppreference.h"
#include "wb/transmem_controller.h"
#include "wb/tudocument.h"

namespace wb {

namespace {
TUAppDelegate* gDelegate = nullptr;

const QString kSystem = QStringLiteral("TRSystem");

// The server client's address until the network set-up says otherwise.
const QString kDefaultEntryPoint = QStringLiteral("https://localhost:12000/qxsoap/qxsoap.cgi");
}  // namespace

QString TUJapaneseFontName(const QStringList& families) {
    for (const QString& name : {QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans CJK JP")})
        if (families.contains(name)) return name;
    return QStringLiteral("IPAGothic");
}

TUAppDelegate::TUAppDelegate(TUAppSubsystems& subsystems, TRAppPreference& preferences,
                             QString networkSettingsPath, QObject* parent)
    : QObject(parent), subsystems_(&subsystems), pref_(&preferences) {
    // 1-2: the recent-editor list is empty; the workspaces.
    subsystems_->makeWorkspaces();
    // 3: the Services provider.
    serviceCounter_ = 0;
    subsystems_->makeServiceProvider();
    // 4-6: the network set-up (read at launch), the server client's default address, and the
    // watch of the set-up file in place of the set-up bundle's change notification.
    relayne_ = std::make_unique<TRNetworkSettings>(std::move(networkSettingsPath));
    SoapTranManager::setEntryPoint(kDefaultEntryPoint);
    watchNetworkSettings();
    // 7: the engine lock.
    subsystems_->initEngineLock();
    gDelegate = this;
    // The end of the editors' command chain; their change to an Asian mode closes the
    // translation-memory window.
    editor::TUSetApplicationResponder(this);
    struct EditModeHooks : editor::TUEditModeHooks {
        explicit EditModeHooks(TUAppDelegate& d) : delegate(d) {}
        void closeTransMemWindow() override { delegate.closeTransMemWindow(); }
        TUAppDelegate& delegate;
    };
    editModeHooks_ = std::make_unique<EditModeHooks>(*this);
    editor::TUSetEditModeHooks(editModeHooks_.get());
}

TUAppDelegate::~TUAppDelegate() {
    if (&editor::TUEditModeHooksInstance() == editModeHooks_.get()) editor::TUSetEditModeHooks(nullptr);
    if (editor::TUApplicationResponderInstance() == this) editor::TUSetApplicationResponder(nullptr);
    observers_.clear();
    subsystems_->exitEngineLock();
    if (gDelegate == this) gDelegate = nullptr;
}

TUAppDelegate* TUAppDelegate::sharedDelegate() { return gDelegate; }

// ---- Mode queries ----

bool TUAppDelegate::isModeEJ() { return Edition::current() == EditionKind::EJ; }
bool TUAppDelegate::isModeUseVerifyTrans() { return Edition::current() == EditionKind::JE; }
int TUAppDelegate::maxSentenceCount() { return kTUMaxSentenceCount; }

QString TUAppDelegate::defaultFontNameForDilexorSystem() {
    static const QString name = TUJapaneseFontName(QFontDatabase::families());
    return name;
}

// ---- Launch and quit ----

void TUAppDelegate::applicationWillFinishLaunching() {
    const bool showSplash =
        pref_->boolForSection(kSystem, QStringLiteral("TRShowSplashWindow"));
    // 1: the splash (counted from here).
    splash_ = std::make_unique<TRSplash>(splashWindow_.data(), showSplash);
    if (splashClock_) splash_->setClock(splashClock_);
    splash_->begin();
    // 2: the network set-up.
    if (!relayne_->reloadSetupFile())
        systemLog(QStringLiteral("TRApp : the network set-up cannot be read: ") + relayne_->path());
    applyRelayne();
    // 3-6.
    subsystems_->makeDocumentController();
    subsystems_->dicSearchSetFrameFromReference();
    checkPreferredFont();
    subsystems_->makePreferenceWindow();
    subsystems_->prefPaneWithDescription(QStringLiteral("TRPageFontsColors"));
    subsystems_->prefPaneWithDescription(QStringLiteral("TRPageLookFeel"));
    // 7-8: the engine.
    subsystems_->configureEngine(pref_->stringForSection(kSystem, QStringLiteral("TRHostName")),
                                 pref_->stringForSection(kSystem, QStringLiteral("TRHomePath")),
                                 pref_->intForSection(kSystem, QStringLiteral("TRTimeout")));
    subsystems_->connectEngine();
    if (isModeEJ()) {
        subsystems_->initDecoder();
    } else {
        subsystems_->launchEJServer();
    }
    // 9-10: the translation-memory windows follow the key editor.
    transMemControllerObj_.reset();
    importControllerObj_ = exportControllerObj_ = nullptr;
    currentTUPairConObj_ = {};
    NotificationCenter& center = NotificationCenter::defaultCenter();
    auto editorOf = [](const Notification& n) {
        return static_cast<::TUPairCon*>(const_cast<void*>(n.sender));
    };
    observers_.push_back(center.observe(
        QString::fromLatin1(kTMKeyWindowChangeNotification), nullptr,
        [this, editorOf](const Notification& n) { tmKeyWindowChangeNotification(editorOf(n)); }));
    observers_.push_back(center.observe(
        QString::fromLatin1(kTMKeyWindowCloseNotification), nullptr,
        [this, editorOf](const Notification& n) { tmKeyWindowCloseNotification(editorOf(n)); }));
    observers_.push_back(
        center.observe(QString::fromLatin1(kTRSetTransMemControllerNotification), nullptr,
                       [this](const Notification& n) { trSetTransMemControllerNotification(n.sender); }));
    // 11: the translation memory.
    std::shared_ptr<TransMemController> memory = TransMemController::sharedTransMemController();
    memory->checkUserDatabase();
    memory->dbCorrect(subsystems_->ghostPreference(), true);
    if (pref_->boolForSection(kSystem, QStringLiteral("TRTransMemPrepareOnAppLaunch")))
        memory->doSearchSetting();
    // 12: the menus of the windows made so far (later ones are set up as they are made).
    launched_ = true;
    for (const QPointer<QMenuBar>& bar : menuBars_)
        if (bar) setupMenus(*bar);
    // 13-14.
    subsystems_->makeGhostDocument();
    if (subsystems_->outerDictionaryAvailable()) subsystems_->initializeOuterDictionary();
    // 15: the splash goes when its time is over; the launch does not wait for it.
    splash_->end();
}

void TUAppDelegate::applicationDidFinishLaunching() {
    NotificationCenter& center = NotificationCenter::defaultCenter();
    observers_.push_back(center.observe(QString::fromLatin1(kTRDicRegNotification), nullptr,
                                        [this](const Notification& n) { dicRegNotification(n.userInfo); }));
    observers_.push_back(
        center.observe(QString::fromLatin1(kTROpenPrePanefNotification), nullptr,
                       [this](const Notification& n) { openPrePanefNotification(n.userInfo); }));
    if (relayne_->isEncourageProxySetup()) subsystems_->openNetworkSetup();
    subsystems_->updateCheck();
}

bool TUAppDelegate::terminate() {
    if (quitReview_ && !quitReview_()) return false;  // cancelled: everything stays
    if (!qApp) return true;
    QApplication::closeAllWindows();
    // Document windows close after their own events; the program ends then.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    return true;
}

void TUAppDelegate::applicationWillTerminate() {
    if (terminated_) return;
    terminated_ = true;
    // 1-2: the engine keeps the system dictionary alone, then goes.
    if (isModeEJ()) {
        subsystems_->setDictNameOfCurrent(QStringLiteral("\tS01"));
    } else {
        subsystems_->quitEJServerIfNeed();
    }
    subsystems_->disconnectEngine();
    // 3-4.
    observers_.clear();
    objTUPairWin_.clear();
    currentTUPairConObj_ = {};
    subsystems_->releaseServiceProvider();
    TransMemController::sharedTransMemController()->windowClose();
    transMemControllerObj_.reset();
    importControllerObj_ = exportControllerObj_ = nullptr;
    // 5-8.
    subsystems_->synchronizePreferences();
    subsystems_->releasePreferenceWindow();
    subsystems_->terminateOuterDictionary();
    // A file the user never made is not created; an existing one is written back without any
    // password it may hold.
    if (QFileInfo::exists(relayne_->path()) && !relayne_->synchronize())
        systemLog(QStringLiteral("TRApp : the network set-up cannot be written: ") + relayne_->path());
}

bool TUAppDelegate::applicationShouldOpenUntitledFile() const {
    return pref_->boolForSection(kSystem, QStringLiteral("TROpenUntitledFile"));
}

bool TUAppDelegate::applicationOpenUntitledFile() {
    serviceCounter_ = 1;
    return false;
}

QStringList TUAppDelegate::openFiles(const QStringList& paths) {
    QStringList failed;
    TRDocumentController* controller = TRDocumentController::sharedDocumentController();
    for (const QString& path : paths) {
        QString error;
        if (controller && controller->openDocument(path, &error)) continue;
        if (!controller) error = QStringLiteral("the document controller is not running");
        if (error.isEmpty()) error = QStringLiteral("the file could not be read");
        failed.append(path + QStringLiteral(": ") + error);
    }
    return failed;
}

// ---- Network set-up ----

void TUAppDelegate::applyRelayne() {
    const TRNetworkSettings& r = *relayne_;
    SoapTranManager::setConnectionTimeOut(r.connectionTimeOut);
    SoapTranManager::setReceiveTimeOut(r.receiveTimeOut);
    SoapTranManager::setSendTimeOut(r.sendTimeOut);
    if (r.useProxy) {
        SoapTranManager::setProxyHost(r.proxyHost);
        SoapTranManager::setProxyPort(r.proxyPort.toInt());
        if (r.usePassword) {
            SoapTranManager::setProxyAccount(r.proxyAccount);
            SoapTranManager::setProxyPassword(r.proxyPassword());
        }
    } else {
        SoapTranManager::setProxyHost(QString());
        SoapTranManager::setProxyPort(0);
        SoapTranManager::setProxyAccount(QString());
        SoapTranManager::setProxyPassword(QString());
    }
}

void TUAppDelegate::relayneDidChange() {
    relayne_->reloadSetupFile();
    applyRelayne();
    emit networkSettingsApplied();
}

void TUAppDelegate::watchNetworkSettings() {
    // The folder is watched too: the file is replaced by a rename when written, which ends a
    // watch on the file itself, and it may not exist yet.
    watcher_ = new QFileSystemWatcher(this);
    const QFileInfo file(relayne_->path());
    const auto rewatch = [this, file] {
        if (file.exists() && !watcher_->files().contains(file.absoluteFilePath()))
            watcher_->addPath(file.absoluteFilePath());
    };
    if (file.absoluteDir().exists()) watcher_->addPath(file.absolutePath());
    rewatch();
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, [this, rewatch] {
        rewatch();
        relayneDidChange();
    });
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, [this, file, rewatch] {
        // Only a change of our file counts: compare its time stamp and existence.
        const QFileInfo now(file.absoluteFilePath());
        const QDateTime stamp = now.exists() ? now.lastModified() : QDateTime();
        if (stamp == lastNetworkStamp_) return;
        lastNetworkStamp_ = stamp;
        rewatch();
        relayneDidChange();
    });
    lastNetworkStamp_ = file.exists() ? file.lastModified() : QDateTime();
}

// ---- Services hand-over ----

void TUAppDelegate::newDocumentWihtString(const QString& text) {
    stringForService_ = text;
    hasStringForService_ = true;
    if (serviceCounter_ > 0) return;
    serviceCounter_ = 1;
    if (TRDocumentController* controller = TRDocumentController::sharedDocumentController())
        controller->makeUntitledDocument(true);
}

QString TUAppDelegate::stringForService(bool /*flag*/) {
    const bool had = hasStringForService_;
    const QString text = stringForService_;
    stringForService_.clear();
    hasStringForService_ = false;
    --serviceCounter_;
    if (serviceCounter_ < 0) serviceCounter_ = 0;
    return had && serviceCounter_ == 0 ? text : QString();
}

}  // namespace wb
