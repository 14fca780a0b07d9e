/*
 * Hands out the translation engine of one direction, either an object made in this process or a
 * proxy to a separate server program, and tells the user of failures. Both come from
 * tranSrvProxy(): under proxyMutex_ it makes the engine once, or goes through remoteProxy(), which
 * launches the server, connects, registers and calls TS_init. If that fails, an unconnected proxy
 * stands in. Alerts raised on the way are queued and shown after the mutex is released. The EJ and
 * JE classes supply the workspace, program path, channel name and in-process engine.
 */
#include "wb/trtransrvcontroller.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QThread>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

#include "wb/alert.h"
#include "wb/engine/tran_engine_ej.h"
#include "wb/engine_server/remote_transrv.h"
#include "wb/engine_session.h"
#include "wb/install_paths.h"
#include "wb/local_channel.h"
#include "wb/string_tables.h"
#include "wb/system_log.h"
#include "wb/textconv.h"
#include "wb/trworkspace.h"

namespace {

std::mutex& quitMutex() {
    static std::mutex m;
    return m;
}
std::function<void()>& quitFunction() {
    static std::function<void()> quit;
    return quit;
}

// Copies the function under the lock and calls it after the release, so a quit function that calls
// setQuitFunction() does not deadlock on quitMutex(). QCoreApplication::exit() merely asks the
// event loop to end and returns here; std::exit() does not return.
void quitApplication() {
    std::function<void()> quit;
    {
        std::lock_guard guard(quitMutex());
        quit = quitFunction();
    }
    if (quit) {
        quit();
    } else if (QCoreApplication::instance()) {
        QCoreApplication::exit(1);
    } else {
        std::exit(1);
    }
}

QString localized(const QString& table, const QString& key) {
    return wb::localizedString(table, key);
}

std::function<std::unique_ptr<TRTranSrv>()>& jeFactory() {
    static std::function<std::unique_ptr<TRTranSrv>()> factory;
    return factory;
}

}  // namespace

TRTranSrvController::TRTranSrvController() = default;

TRTranSrvController::~TRTranSrvController() {
    if (remote_ && remote_->isConnected()) remote_->unregisterClient();
}

void TRTranSrvController::setTimeout(int timeout) {
    if (timeout != 0) _timeout = timeout;
}

void TRTranSrvController::setHomePath(const QString& path) { workspace().setHomePath(path); }

QString TRTranSrvController::homePath() const { return workspace().homePath(); }

// The controller owns the object returned. A later call that finds the connection lost destroys
// the remote proxy, so ask again for each use instead of keeping the pointer.
TRTranSrv* TRTranSrvController::tranSrvProxy() {
    bool reconnected = false;
    TRTranSrv* proxy = nullptr;
    std::vector<std::function<void()>> alerts;
    {
        std::lock_guard guard(proxyMutex_);
        if (testProxy_) return testProxy_;
        if (useEngineFramework()) {
            // made_ is set whatever makeTranSrv() returns, so a null engine is remembered too and
            // not tried again.
            if (!made_) {
                made_ = true;
                _tranSrvProxy = makeTranSrv();
            }
            return _tranSrvProxy.get();
        }
        const bool before = everConnected_;
        const bool wasConnected = remote_ && remote_->isConnected();
        // While this points to the local vector, the alert functions queue themselves instead of
        // asking the user. It must be null again before the queue is run, or they would queue once
        // more and not be shown.
        deferredAlerts_ = &alerts;
        proxy = remoteProxy();
        deferredAlerts_ = nullptr;
        // True when there was a connection at some earlier time, none at the start of this call
        // and one now. The very first connection has before false and does not call the handler.
        reconnected = before && !wasConnected && remote_ && remote_->isConnected();
    }
    // Outside the holder's own mutex: the user's answer may quit, which disconnects, and the
    // owner asks the holder again.
    for (const auto& alert : alerts) alert();
    if (reconnected && reconnected_) reconnected_();
    return proxy;
}

// Called with proxyMutex_ held. attemptAllowed_ is used up before the launch, so a failed start is
// not repeated, with its alert, at each call; losing a connection grants one new attempt.
TRTranSrv* TRTranSrvController::remoteProxy() {
    lastAttempt_ = Attempt::None;
    if (remote_ && remote_->isConnected()) return remote_.get();
    if (remote_) {
        // The server was lost: one more attempt, then the no-server answers.
        wb::systemLog(QStringLiteral("TranSrv : the %1 server was lost").arg(serverShortName()));
        remote_.reset();
        attemptAllowed_ = true;
    }
    if (attemptAllowed_) {
        attemptAllowed_ = false;
        if (!launchTranSrv()) {
            lastAttempt_ = Attempt::ConnectionFailed;
            connectionFailedAlert();
        } else {
            remote_ = setupTranSrvLegacy();
            if (remote_) everConnected_ = true;
        }
    }
    if (remote_) return remote_.get();
    // Not connected to a server; it is there so that callers get an object and not a null pointer.
    if (!noServer_) noServer_ = std::make_unique<wb::engine_server::RemoteTranSrv>(_timeout);
    return noServer_.get();
}

void TRTranSrvController::setTranSrvProxyForTesting(TRTranSrv* engine) {
    std::lock_guard guard(proxyMutex_);
    testProxy_ = engine;
}

void TRTranSrvController::setQuitFunction(std::function<void()> quit) {
    std::lock_guard guard(quitMutex());
    quitFunction() = std::move(quit);
}

int TRTranSrvController::connect() {
    if (!useEngineFramework()) {
        // The first use of the proxy starts, connects and initialises (once in all).
        tranSrvProxy();
        if (remote_ && remote_->isConnected() && initResult_ >= 0) return initResult_;
        // Without a connection, its alert came first; a failed initialization has had its own.
        if (lastAttempt_ == Attempt::ConnectionFailed) initializationFailedAlert(kTSErrNoServer);
        // initResult_ may be left from an earlier connection: if it is 0 but the server is gone,
        // kTSErrNoServer is returned and not the old success.
        return initResult_ < 0 ? initResult_ : kTSErrNoServer;
    }
    const QString home = homePath();
    int result = kTSErrNotInit;
    {
        wb::EngineSession session(tranSrvProxy());
        if (session.ready()) result = session.init(QDir::toNativeSeparators(home).toStdString());
    }
    if (result >= 0) return result;
    // The question is asked after the mutex is released: never wait for the user while
    // holding the engine lock.
    initializationFailedAlert(result);
    return result;
}

namespace {

// The alert of a failed connection or initialization: "YES" quits.
void serverAlert(const QString& title, const QString& shortName, const QString& home) {
    wb::Alert alert;
    alert.style = wb::Alert::Style::Critical;
    alert.message = localized(QStringLiteral("Localizable"), title)
                        .replace(QStringLiteral("%@"), shortName);
    // The text names the engine's folder, where the missing files belong.
    alert.informativeText = localized(QStringLiteral("Error"), QStringLiteral("Not install files."))
                                .replace(QStringLiteral("%@"), QDir::toNativeSeparators(home));
    // The order counts: the test below takes index 0, Quit, as the answer that ends the
    // application.
    alert.buttons = {localized(QStringLiteral("Localizable"), QStringLiteral("Quit")),
                     localized(QStringLiteral("Localizable"), QStringLiteral("Continue"))};
    if (wb::showAlert(alert) == 0) quitApplication();
}

}  // namespace

void TRTranSrvController::initializationFailedAlert(int code) {
    if (deferredAlerts_) {
        deferredAlerts_->push_back([this, code] { initializationFailedAlert(code); });
        return;
    }
    const QString home = homePath();
    if (code == -2000)
        wb::systemLog(QStringLiteral("[ERROR!] [TRTranManager]: TS_init = %1").arg(home));
    serverAlert(QStringLiteral("Failed in initialization of a %@ server."), serverShortName(), home);
}

void TRTranSrvController::connectionFailedAlert() {
    if (deferredAlerts_) {
        deferredAlerts_->push_back([this] { connectionFailedAlert(); });
        return;
    }
    serverAlert(QStringLiteral("Failed in establish connection to a %@ server."),
                serverShortName(), homePath());
}

void TRTranSrvController::disconnect() {
    if (useEngineFramework()) return;
    std::lock_guard guard(proxyMutex_);
    // remote_ itself is kept. If it reports no connection at the next tranSrvProxy(),
    // remoteProxy() discards it and makes a new attempt.
    if (remote_ && remote_->isConnected()) remote_->unregisterClient();
}

// ---- The server road -----------------------------------------------------------------------

bool TRTranSrvController::startServerProgram(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // The detached server can outlive this application, so it must not hold on to its terminal or
    // pipes.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // True means that the process was started, not that it serves the channel yet;
    // makeTranSrvProxy() waits for that.
    return process.startDetached();
}

bool TRTranSrvController::launchTranSrv() {
    switch (launchServer(_tranSrvName, _portName, serverArguments_)) {
        case Launch::NoProgram:
            wb::systemLog(QStringLiteral("TranSrv : no server program at %1").arg(_tranSrvName));
            return false;
        case Launch::Running:
            return true;
        case Launch::Started:
            wb::systemLog(QStringLiteral("TranSrv : started %1").arg(_tranSrvName));
            return true;
        case Launch::Failed:
            break;
    }
    wb::systemLog(QStringLiteral("TranSrv : cannot start %1").arg(_tranSrvName));
    return false;
}

TRTranSrvController::Launch TRTranSrvController::launchServer(const QString& path,
                                                              const QString& channel,
                                                              const QStringList& extraArguments,
                                                              const Starter& start) {
    // Empty for a file that does not exist. Links are resolved because the path is compared below
    // with the exe link in /proc, which names the real file.
    const QString program = QFileInfo(path).canonicalFilePath();
    if (program.isEmpty() || !QFileInfo(program).isExecutable()) return Launch::NoProgram;
    // A process of this user running the program, and answering under our name (a copy serving
    // another name is not ours): the server is there already. Starting a second copy is
    // harmless: it ends at once when the name is served.
    const bool answers = wb::connectLocalChannel(channel, 1000).socket != nullptr;
    const uid_t self = ::getuid();
    const QStringList pids = answers ? QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                                     : QStringList();
    for (const QString& pid : pids) {
        bool numeric = false;
        pid.toInt(&numeric);
        if (!numeric) continue;
        const QString folder = QStringLiteral("/proc/") + pid;
        struct stat st {};
        // A process may end between the listing and this call; a failed stat() just passes over
        // it. The folder's owner is normally the user the process runs as.
        if (::stat(QFile::encodeName(folder).constData(), &st) != 0 || st.st_uid != self) continue;
        if (QFile::symLinkTarget(folder + QStringLiteral("/exe")) == program) return Launch::Running;
    }
    QStringList arguments = {QStringLiteral("--channel"), channel};
    arguments += extraArguments;
    const bool started = start ? start(program, arguments) : startServerProgram(program, arguments);
    return started ? Launch::Started : Launch::Failed;
}

std::unique_ptr<wb::engine_server::RemoteTranSrv> TRTranSrvController::makeTranSrvProxy() {
    if (!_hostName.isEmpty() && _hostName != QLatin1String("localhost") &&
        _hostName != QSysInfo::machineHostName()) {
        wb::systemLog(QStringLiteral("TranSrv : the server of host %1 is not used; this "
                                     "machine's is")
                          .arg(_hostName));
    }
    // QDeadlineTimer takes -1 as no limit at all, so negative values are raised to 0. That still
    // allows one attempt, as the deadline is checked after it.
    QDeadlineTimer deadline(std::max(connectLimitMs_, 0));
    for (;;) {
        auto proxy = std::make_unique<wb::engine_server::RemoteTranSrv>(_timeout);
        if (proxy->connectToServer(_portName)) {
            if (proxy->registerClient() >= 0) {
                // Locks and unlocks go ahead of the message they bracket: one round trip each.
                proxy->setPipelined(true);
                return proxy;
            }
            break;  // connected, then refused: waiting changes nothing
        }
        if (deadline.hasExpired()) break;
        // A server just started needs time before it answers. With 250 ms allowed and attempts
        // that fail at once, they come at about 0, 100, 200 and 250 ms, since the last sleep is
        // cut to the time left.
        QThread::msleep(static_cast<unsigned long>(std::min<qint64>(100, deadline.remainingTime())));
    }
    connectionFailedAlert();
    return nullptr;
}

int TRTranSrvController::initTranSrv(wb::engine_server::RemoteTranSrv* proxy) {
    if (!proxy) return -1;
    const int result = proxy->TS_init(QDir::toNativeSeparators(homePath()).toStdString());
    // Kept for connect(), which returns it to its caller after the proxy of a failed
    // initialization is gone.
    initResult_ = result;
    if (result < 0) {
        proxy->unregisterClient();
        initializationFailedAlert(result);
    }
    return result;
}

// Gives a proxy only when it is connected, registered and initialized. lastAttempt_ records which
// step failed: after ConnectionFailed, connect() shows the initialization alert as well; after
// InitFailed it does not, because initTranSrv() has raised it already.
std::unique_ptr<wb::engine_server::RemoteTranSrv> TRTranSrvController::setupTranSrvLegacy() {
    auto proxy = makeTranSrvProxy();
    if (!proxy) {
        lastAttempt_ = Attempt::ConnectionFailed;
        return nullptr;
    }
    if (initTranSrv(proxy.get()) < 0) {
        lastAttempt_ = Attempt::InitFailed;
        return nullptr;
    }
    return proxy;
}

std::unique_ptr<wb::engine_server::RemoteTranSrv> TRTranSrvController::setupTranSrv() {
    // The session gets no engine; it is made for engineLock() and lives until the setup has
    // returned.
    wb::EngineSession hold(nullptr, 0, engineLock());
    return setupTranSrvLegacy();
}

// Does not start or connect a server: without a proxy the answer is kTSErrNoServer. The same holds
// for the two methods below.
int TRTranSrvController::registerClient() {
    std::lock_guard guard(proxyMutex_);
    return remote_ ? remote_->registerClient() : kTSErrNoServer;
}

int TRTranSrvController::unregisterClient() {
    std::lock_guard guard(proxyMutex_);
    return remote_ ? remote_->unregisterClient() : kTSErrNoServer;
}

int TRTranSrvController::clientIDPublisher() {
    std::lock_guard guard(proxyMutex_);
    return remote_ ? remote_->clientIDPublisher() : kTSErrNoServer;
}

// tranSrvProxy() calls the handler after releasing proxyMutex_, so it may ask for the proxy again.
void TRTranSrvController::setReconnectionHandler(std::function<void()> handler) {
    reconnected_ = std::move(handler);
}

void TRTranSrvController::setServerArgumentsForTesting(const QStringList& arguments) {
    serverArguments_ = arguments;
}

QString TRTranSrvController::version() {
    TRText text{};
    uint32_t length = kTRTextSize;
    int result;
    {
        wb::EngineSession session(tranSrvProxy());
        result = session.send([&](TRTranSrv& e) { return e.TS_version(&length, text); });
    }
    if (result < 0) {
        wb::systemLog(QStringLiteral("TranManager : version error!"));
        return QString();
    }
    // Puts an end inside the buffer whatever the engine wrote, so strlen() cannot run past it.
    text[kTRTextSize - 1] = '\0';
    return stringWithShiftJISString(text, qsizetype(std::strlen(text)));
}

// ---------------------------------------------------------------------------------------

TRTranSrvControllerEJ::TRTranSrvControllerEJ() {
    // Despite its name this holds the path of the program, not just its name. workspace() gives
    // this class's own version here; called from the base constructor it could not.
    _tranSrvName = QDir(workspace().binFolderPath())
                       .filePath(localized(QStringLiteral("Product"), QStringLiteral("TRNameTranSrvEJ")));
    _portName = localized(QStringLiteral("Product"), QStringLiteral("TRPortNameTranSrvEJ"));
}

// The object is not deleted, so the destructor's unregisterClient() does not run for it;
// disconnect() does that work.
TRTranSrvControllerEJ& TRTranSrvControllerEJ::sharedTranSrvController() {
    static TRTranSrvControllerEJ* shared = new TRTranSrvControllerEJ;  // lives to the end
    return *shared;
}

TRWorkspace& TRTranSrvControllerEJ::workspace() const { return TRWorkspaceEJ::sharedWorkspace(); }

std::unique_ptr<TRTranSrv> TRTranSrvControllerEJ::makeTranSrv() {
    return std::make_unique<wb::engine::TRTranEngineEJ>();
}

TRTranSrvControllerJE::TRTranSrvControllerJE() {
    _tranSrvName = QDir(workspace().binFolderPath())
                       .filePath(localized(QStringLiteral("Product"), QStringLiteral("TRNameTranSrvJE")));
    _portName = localized(QStringLiteral("Product"), QStringLiteral("TRPortNameTranSrvJE"));
}

TRTranSrvControllerJE& TRTranSrvControllerJE::sharedTranSrvController() {
    static TRTranSrvControllerJE* shared = new TRTranSrvControllerJE;
    return *shared;
}

TRWorkspace& TRTranSrvControllerJE::workspace() const { return TRWorkspaceJE::sharedWorkspace(); }

// Must come before the first tranSrvProxy() that makes an in-process engine: without a factory
// makeTranSrv() gives null, and that null is kept.
void TRTranSrvControllerJE::setEngineFactory(std::function<std::unique_ptr<TRTranSrv>()> factory) {
    jeFactory() = std::move(factory);
}

std::unique_ptr<TRTranSrv> TRTranSrvControllerJE::makeTranSrv() {
    return jeFactory() ? jeFactory()() : nullptr;
}
