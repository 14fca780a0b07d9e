#include "wb/trtransrvcontroller.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdlib>
#include <cstring>

#include "wb/alert.h"
#include "wb/engine/tran_engine_ej.h"
#include "wb/engine_session.h"
#include "wb/install_paths.h"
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

TRTranSrvController::~TRTranSrvController() = default;

void TRTranSrvController::setTimeout(int timeout) {
    if (timeout != 0) _timeout = timeout;
}

void TRTranSrvController::setHomePath(const QString& path) { workspace().setHomePath(path); }

QString TRTranSrvController::homePath() const { return workspace().homePath(); }

TRTranSrv* TRTranSrvController::tranSrvProxy() {
    std::lock_guard guard(proxyMutex_);
    if (testProxy_) return testProxy_;
    if (!made_) {
        made_ = true;
        _tranSrvProxy = makeTranSrv();
    }
    return _tranSrvProxy.get();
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
    const QString home = homePath();
    int result = kTSErrNotInit;
    {
        wb::EngineSession session(tranSrvProxy());
        if (session.ready()) {
            result = session.init(QDir::toNativeSeparators(home).toStdString());
            if (result == -2000)
                wb::systemLog(QStringLiteral("[ERROR!] [TRTranManager]: TS_init = %1").arg(home));
        }
    }
    if (result >= 0) return result;
    // The question is asked after the mutex is released: never wait for the user while
    // holding the engine lock.
    wb::Alert alert;
    alert.style = wb::Alert::Style::Critical;
    alert.message = localized(QStringLiteral("Localizable"),
                              QStringLiteral("Failed in initialization of a %@ server."))
                        .replace(QStringLiteral("%@"), serverShortName());
    // The text names the engine's folder, where the missing files belong.
    alert.informativeText = localized(QStringLiteral("Error"), QStringLiteral("Not install files."))
                                .replace(QStringLiteral("%@"), QDir::toNativeSeparators(home));
    alert.buttons = {localized(QStringLiteral("Localizable"), QStringLiteral("Quit")),
                     localized(QStringLiteral("Localizable"), QStringLiteral("Continue"))};
    if (wb::showAlert(alert) == 0) quitApplication();
    return result;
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
    text[kTRTextSize - 1] = '\0';
    return stringWithShiftJISString(text, qsizetype(std::strlen(text)));
}

// ---------------------------------------------------------------------------------------

TRTranSrvControllerEJ::TRTranSrvControllerEJ() {
    _tranSrvName =
        QDir(wb::executableFolder())
            .filePath(localized(QStringLiteral("Product"), QStringLiteral("TRNameTranSrvEJ")) +
                      QStringLiteral(".app"));
    _portName = localized(QStringLiteral("Product"), QStringLiteral("TRPortNameTranSrvEJ"));
}

TRTranSrvControllerEJ& TRTranSrvControllerEJ::sharedTranSrvController() {
    static TRTranSrvControllerEJ* shared = new TRTranSrvControllerEJ;  // lives to the end
    return *shared;
}

TRWorkspace& TRTranSrvControllerEJ::workspace() const { return TRWorkspaceEJ::sharedWorkspace(); }

std::unique_ptr<TRTranSrv> TRTranSrvControllerEJ::makeTranSrv() {
    return std::make_unique<wb::engine::TRTranEngineEJ>();
}

TRTranSrvControllerJE::TRTranSrvControllerJE() {
    _tranSrvName =
        QDir(wb::executableFolder())
            .filePath(localized(QStringLiteral("Product"), QStringLiteral("TRNameTranSrvJE")) +
                      QStringLiteral(".app"));
    _portName = localized(QStringLiteral("Product"), QStringLiteral("TRPortNameTranSrvJE"));
}

TRTranSrvControllerJE& TRTranSrvControllerJE::sharedTranSrvController() {
    static TRTranSrvControllerJE* shared = new TRTranSrvControllerJE;
    return *shared;
}

TRWorkspace& TRTranSrvControllerJE::workspace() const { return TRWorkspaceJE::sharedWorkspace(); }

void TRTranSrvControllerJE::setEngineFactory(std::function<std::unique_ptr<TRTranSrv>()> factory) {
    jeFactory() = std::move(factory);
}

std::unique_ptr<TRTranSrv> TRTranSrvControllerJE::makeTranSrv() {
    return jeFactory() ? jeFactory()() : nullptr;
}
